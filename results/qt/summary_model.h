// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHeaderView>
#include <QString>
#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

#include "results/summary.h"

// The results window's table: a child a row, 名前, 回数 and 合計時間, then the 29 kinds. A kind's
// cell shows the child's mean in the period with one decimal, on the colour of its band; the
// tooltip has the count, the latest, the best and the time. Sorting orders by what the cells
// show.
namespace results::qt {

constexpr int kFixedColumns = 3;  // 名前, 回数, 合計時間

// The bands of the means, best first: the colour of a cell and of the legend.
struct Band {
  int fromTenths;  // the least mean of the band, times ten
  const char* label;
  QColor colour;
};
const std::vector<Band>& Bands();
const Band& BandOf(int meanTenths);

// A name as shown: at most kShownNameChars characters, "…" after a shortened one. Only the
// bytes of the characters shown are decoded, so a name of megabytes costs no more than a short
// one.
constexpr size_t kShownNameChars = 24;
QString ShownName(std::string_view cp932Name, size_t chars = kShownNameChars);

class SummaryModel : public QAbstractTableModel {
 public:
  explicit SummaryModel(const UsageLog& log) : log_(log) {}

  void SetSummary(Summary summary);
  const Summary& Sums() const { return summary_; }
  const ChildRow& RowAt(int row) const { return summary_.rows[order_[static_cast<size_t>(row)]]; }
  // The row that shows the child, or -1.
  int RowOf(uint32_t child) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void sort(int column, Qt::SortOrder order) override;

 private:
  void Arrange();

  const UsageLog& log_;
  Summary summary_;
  std::vector<size_t> order_;
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

// The one row under the table: the class's mean of each kind, every drill of the period counted.
class ClassModel : public QAbstractTableModel {
 public:
  void SetSummary(const Summary& summary);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<KindStats> kinds_;
  std::vector<int> childrenOfKind_;  // the children who did the kind in the period
  int children_ = 0;
  int drills_ = 0;
  int64_t seconds_ = 0;
};

// The kinds' headers: each label written upwards, the sort mark in a strip of its own above it,
// so that nothing covers the label.
class KindHeader : public QHeaderView {
 public:
  explicit KindHeader(QWidget* parent);
  static constexpr int kMarkStrip = 12;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// A kind's cell: its colour to the edges and its number in a smaller face, drawn whole without
// the style's margins (a mean of "10.0" fits a narrow column); a chosen cell is framed, so its
// colour stays readable.
class KindCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

// A table whose first columns stay in place when it scrolls sideways: a second view over the
// same model and selection lies on its left edge and shows only them.
class FrozenTable : public QTableView {
 public:
  explicit FrozenTable(QAbstractItemModel* model, QWidget* parent = nullptr);
  QTableView* Frozen() const { return frozen_; }
  int FrozenWidth() const;
  // Puts the header in place of the table's own; the fixed part then follows its widths.
  void ReplaceHeader(QHeaderView* header);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 private:
  void PlaceFrozen();
  void FollowHeader();
  QTableView* frozen_;
};

}  // namespace results::qt
