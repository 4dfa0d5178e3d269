// SPDX-License-Identifier: MIT
#include "results/qt/summary_model.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <algorithm>
#include <numeric>

#include "platform/cp932.h"
#include "results/class_overview.h"

namespace results::qt {
namespace {

// Converts bytes already in UTF-8 to a QString, taking the length from the string's size rather
// than from a terminating zero.
QString Utf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Pads each part with zeros to a fixed width, four digits for the year and two each for the month
// and day, with slashes between them.
QString DateString(const Date& d) {
  return QString::asprintf("%04d/%02d/%02d", d.year, d.month, d.day);
}

// Serves both the children's rows and the class row. ofClass picks the tooltip, and children is
// read only for the class tooltip. The background is the band colour of the mean to the tenth. The
// text is held black so it reads on every band colour, whatever the palette. Roles not handled
// give an empty QVariant.
QVariant KindCell(const KindStats& stats, int role, bool ofClass, int children) {
  switch (role) {
    case Qt::DisplayRole:
      return Utf8(MeanText(stats));
    case Qt::BackgroundRole:
      return BandOf(MeanTenths(stats)).colour;
    case Qt::ForegroundRole:
      return QColor(Qt::black);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignCenter);
    case Qt::ToolTipRole:
      // The class tooltip gives the class mean, the count of children who tried the kind and the
      // class's drill total for it.
      if (ofClass) {
        return Utf8(KindLabel(stats.kind) + "\nクラスの平均 " + MeanText(stats) + "\n" +
                    std::to_string(children) + "人・" + std::to_string(stats.drills) + "回");
      }
      // The child's tooltip gives the mean, latest, best, drill count, total time and last date.
      // The std::string part is converted first because DateString already yields a QString.
      return Utf8(KindLabel(stats.kind) + "\n平均 " + MeanText(stats) + "\n最新 " +
                  std::to_string(stats.latest) + "\n最高 " + std::to_string(stats.best) +
                  "\n回数 " + std::to_string(stats.drills) + "\n合計時間 " +
                  DurationText(stats.seconds) + "\n最後 ") +
             DateString(stats.last);
    default:
      return {};
  }
}

}  // namespace

// Built once on first call and kept for the program's life. BandOf indexes this vector with
// BandIndex, so that function must return 0 to 3 in the order of kBandFromTenths.
const std::vector<Band>& Bands() {
  static const std::vector<Band> kBands = {
      {kBandFromTenths[0], "9.0 以上", QColor(112, 200, 112)},
      {kBandFromTenths[1], "7.0～8.9", QColor(200, 240, 190)},
      {kBandFromTenths[2], "5.0～6.9", QColor(255, 240, 140)},
      {kBandFromTenths[3], "5.0 未満", QColor(255, 192, 203)},
  };
  return kBands;
}

const Band& BandOf(int meanTenths) {
  return Bands()[BandIndex(meanTenths)];
}

// Counts CP932 characters, taking a byte in the two lead ranges with its follower as one
// character. It stops after chars characters, decodes only that prefix and adds "…" if bytes
// remain. For example, three double-byte characters with chars 2 move end 0→2→4, decode four bytes
// and add the ellipsis. A lead byte in the last position counts alone, so the code never reads
// past the end.
QString ShownName(std::string_view name, size_t chars) {
  size_t end = 0;
  for (size_t shown = 0; end < name.size() && shown < chars; ++shown) {
    const auto lead = static_cast<unsigned char>(name[end]);
    const bool twoBytes = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    end += twoBytes && end + 1 < name.size() ? 2 : 1;
  }
  QString shown = Utf8(DecodeCp932(name.substr(0, end)));
  if (end < name.size()) shown += QChar(0x2026);
  return shown;
}

// The order is reset to 0..n-1, then Arrange reapplies the column last sorted by, so a new period
// keeps the user's sort. Doing this inside begin/endResetModel makes the views fetch everything
// again.
void SummaryModel::SetSummary(Summary summary) {
  beginResetModel();
  summary_ = std::move(summary);
  order_.resize(summary_.rows.size());
  std::iota(order_.begin(), order_.end(), 0);
  Arrange();
  endResetModel();
}

// Searches the shown order, so the result is a view row. It is -1 when the child has no row in
// this summary.
int SummaryModel::RowOf(uint32_t child) const {
  for (size_t i = 0; i < order_.size(); ++i)
    if (summary_.rows[order_[i]].child == child) return static_cast<int>(i);
  return -1;
}

// A flat table: a valid parent has no rows beneath it.
int SummaryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int SummaryModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kFixedColumns + kKindCount;
}

// The view row goes through RowAt to the summary row. Column 0 is the name, 1 the drill count, 2
// the total time, and the rest are kinds. A kind the child never tried gives an empty cell, which
// the delegate paints in the base colour.
QVariant SummaryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const ChildRow& row = RowAt(index.row());
  const int column = index.column();
  if (column < kFixedColumns) {
    if (role == Qt::DisplayRole) {
      if (column == 0) return ShownName(log_.Name(row.child));
      if (column == 1) return row.drills;
      return Utf8(DurationText(row.seconds));
    }
    // The cell shows the cut name, while the tooltip allows up to 200 characters so a long name
    // can be read whole.
    if (role == Qt::ToolTipRole && column == 0) return ShownName(log_.Name(row.child), 200);
    if (role == Qt::TextAlignmentRole && column > 0) {
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
  }
  const KindStats* stats = summary_.Find(row, column - kFixedColumns);
  if (!stats) return {};
  return KindCell(*stats, role, false, 0);
}

// Only the horizontal header has labels. Kind sections also carry their label as a tooltip,
// because KindHeader may elide it when drawing it upright.
QVariant SummaryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) {
    static const char* const kFixed[] = {"名前", "回数", "合計時間"};
    if (section < kFixedColumns) return QString::fromUtf8(kFixed[section]);
    return Utf8(KindLabel(section - kFixedColumns));
  }
  if (role == Qt::ToolTipRole && section >= kFixedColumns) {
    return Utf8(KindLabel(section - kFixedColumns));
  }
  return {};
}

// The column and order are stored so that SetSummary can reapply them. Before Arrange, each
// persistent index (selection, current cell) is noted by its summary row. placeOf then inverts the
// new order to move it. For example, a child at summary row 4, shown at row 0 and now at row 2,
// keeps its selection on row 2.
void SummaryModel::sort(int column, Qt::SortOrder order) {
  sortColumn_ = column;
  sortOrder_ = order;
  emit layoutAboutToBeChanged();
  const QModelIndexList before = persistentIndexList();
  std::vector<size_t> rowsBefore;
  for (const QModelIndex& index : before)
    rowsBefore.push_back(order_[static_cast<size_t>(index.row())]);
  Arrange();
  std::vector<int> placeOf(order_.size());
  for (size_t i = 0; i < order_.size(); ++i)
    placeOf[order_[i]] = static_cast<int>(i);
  QModelIndexList after;
  for (size_t i = 0; i < rowsBefore.size(); ++i)
    after.push_back(index(placeOf[rowsBefore[i]], before[static_cast<qsizetype>(i)].column()));
  changePersistentIndexList(before, after);
  emit layoutChanged();
}

// Puts the rows in the order of the column last sorted by; with none, in the order of each
// child's first row in the log. Equal keys keep that order; a kind never tried goes last.
void SummaryModel::Arrange() {
  // Sorting the indices back to 0..n-1 first makes each stable_sort break ties by log order, not
  // by the previous sort.
  std::sort(order_.begin(), order_.end());
  if (sortColumn_ < 0) return;
  const bool descending = sortOrder_ == Qt::DescendingOrder;
  const auto rows = [this](size_t i) -> const ChildRow& { return summary_.rows[i]; };
  if (sortColumn_ == 0) {
    // By the names as shown, decoded once each.
    std::vector<QString> names(summary_.rows.size());
    for (size_t i = 0; i < names.size(); ++i)
      names[i] = ShownName(log_.Name(rows(i).child));
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
      // Compares the names as the cell shows them, cut and with "…", in the user's locale.
      const int c = QString::localeAwareCompare(names[a], names[b]);
      return descending ? c > 0 : c < 0;
    });
    return;
  }
  if (sortColumn_ < kFixedColumns) {
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
      // Column 1 sorts by drill count and column 2 by total seconds.
      const int64_t x = sortColumn_ == 1 ? rows(a).drills : rows(a).seconds;
      const int64_t y = sortColumn_ == 1 ? rows(b).drills : rows(b).seconds;
      return descending ? x > y : x < y;
    });
    return;
  }
  // By the mean as the cell shows it, to the tenth.
  const int kind = sortColumn_ - kFixedColumns;
  std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
    const KindStats* x = summary_.Find(rows(a), kind);
    const KindStats* y = summary_.Find(rows(b), kind);
    // This test comes before the direction is applied, so a child without the kind goes last
    // whether the sort runs up or down. Two such children compare equal.
    if (!x || !y) return x && !y;
    // Keys in tenths make means that show the same text tie, so those rows keep log order.
    const int keyX = MeanTenths(*x), keyY = MeanTenths(*y);
    return descending ? keyX > keyY : keyX < keyY;
  });
}

void ClassModel::SetSummary(const Summary& summary) {
  beginResetModel();
  kinds_ = ClassKinds(summary);
  childrenOfKind_.assign(kKindCount, 0);
  for (const ChildRow& row : summary.rows)
    for (uint32_t i = row.firstKind; i < row.firstKind + row.kindCount; ++i)
      ++childrenOfKind_[static_cast<size_t>(summary.kinds[i].kind)];
  children_ = static_cast<int>(summary.rows.size());
  drills_ = static_cast<int>(summary.drills);
  seconds_ = 0;
  for (const ChildRow& row : summary.rows)
    seconds_ += row.seconds;
  endResetModel();
}

// A single row, the class means.
int ClassModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 1;
}

int ClassModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kFixedColumns + kKindCount;
}

// The fixed cells show "クラス平均" under the name and nothing in the other two. All three give the
// totals tooltip and a bold font. A kind the class never drilled shows an empty cell.
QVariant ClassModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int column = index.column();
  if (column < kFixedColumns) {
    if (role == Qt::DisplayRole) {
      if (column == 0) return QString::fromUtf8("クラス平均");
      return {};
    }
    if (role == Qt::ToolTipRole) {
      return QString::fromUtf8("%1人・%2回・合計時間 %3")
          .arg(children_)
          .arg(drills_)
          .arg(Utf8(DurationText(seconds_)));
    }
    if (role == Qt::TextAlignmentRole && column > 0) {
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role == Qt::FontRole) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    return {};
  }
  const auto kind = static_cast<size_t>(column - kFixedColumns);
  if (kinds_[kind].drills == 0) return {};
  return KindCell(kinds_[kind], role, true, childrenOfKind_[kind]);
}

// The fixed columns use the default drawing. A kind cell is filled with its band colour, or with
// the base colour when empty. Its text is sized to half the row height but never under 9 px, so a
// 30 px row gets 15 px and a 14 px row 9 px. Selection is a 2 px frame inset by 1, so the band
// colour stays visible.
void KindCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  if (index.column() < kFixedColumns) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  painter->save();
  const QVariant background = index.data(Qt::BackgroundRole);
  painter->fillRect(option.rect, background.isValid() ? background.value<QColor>()
                                                      : option.palette.color(QPalette::Base));
  const QString text = index.data(Qt::DisplayRole).toString();
  if (!text.isEmpty()) {
    QFont font = option.font;
    font.setPixelSize(std::max(9, option.rect.height() / 2));
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->drawText(option.rect, Qt::AlignCenter, text);
  }
  if (option.state & QStyle::State_Selected) {
    painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
  }
  painter->restore();
}

// Sections are clickable so that a click sorts the column.
KindHeader::KindHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  setSectionsClickable(true);
  setHighlightSections(false);
}

// Kind sections draw only the styled frame, then their own sort triangle and an upright label.
// Every section is given the Middle position.
void KindHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (logicalIndex < kFixedColumns) {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    return;
  }
  // The frame and background as the style draws them, without text or mark.
  QStyleOptionHeader option;
  initStyleOption(&option);
  option.rect = rect;
  option.section = logicalIndex;
  option.text.clear();
  option.sortIndicator = QStyleOptionHeader::None;
  option.position = QStyleOptionHeader::Middle;
  style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

  painter->save();
  painter->setPen(palette().color(QPalette::ButtonText));
  const bool sorted = isSortIndicatorShown() && sortIndicatorSection() == logicalIndex;
  if (sorted) {
    // A small triangle in the strip above the label: up for ascending, down for descending.
    const int cx = rect.center().x(), top = rect.top() + 3;
    QPolygon mark;
    if (sortIndicatorOrder() == Qt::AscendingOrder) {
      mark << QPoint(cx - 4, top + 6) << QPoint(cx + 4, top + 6) << QPoint(cx, top);
    } else {
      mark << QPoint(cx - 4, top) << QPoint(cx + 4, top) << QPoint(cx, top + 6);
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(palette().color(QPalette::ButtonText));
    painter->drawPolygon(mark);
  }
  // The label upwards, from the bottom of the section to the strip.
  const QRect room(0, 0, rect.height() - kMarkStrip - 4, rect.width());
  painter->translate(rect.left(), rect.bottom() - 2);
  painter->rotate(-90);
  const QString label = model()->headerData(logicalIndex, Qt::Horizontal).toString();
  painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                    fontMetrics().elidedText(label, Qt::ElideRight, room.width()));
  painter->restore();
}

// A second view on the same model lies over the left edge and shows only the fixed columns. The
// main viewport is stacked under it, so the overlay stays in place while the kinds scroll beneath.
// Both views share one selection model, so a row selected in either is selected in both.
FrozenTable::FrozenTable(QAbstractItemModel* model, QWidget* parent)
    : QTableView(parent), frozen_(new QTableView(this)) {
  setModel(model);
  frozen_->setObjectName("frozen");
  frozen_->setModel(model);
  frozen_->setSelectionModel(selectionModel());
  frozen_->setFocusPolicy(Qt::NoFocus);
  frozen_->verticalHeader()->hide();
  frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setFrameShape(QFrame::NoFrame);
  frozen_->setFont(font());
  frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A line on its right edge tells the fixed part from the part that scrolls.
  frozen_->setStyleSheet("QTableView { border-right: 2px solid #808080; }");
  viewport()->stackUnder(frozen_);
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerPixel);
  frozen_->setVerticalScrollMode(ScrollPerPixel);
  // Run again after every reset of the model, so only the fixed columns stay shown in the overlay.
  const auto hideOthers = [this] {
    for (int column = 0; column < this->model()->columnCount(); ++column)
      frozen_->setColumnHidden(column, column >= kFixedColumns);
  };
  hideOthers();
  connect(model, &QAbstractItemModel::modelReset, this, hideOthers);
  FollowHeader();
  // Row heights and vertical scrolling are tied both ways so the overlay's rows stay level with
  // the table's. The loop stops because setValue emits only when the value changes.
  connect(verticalHeader(), &QHeaderView::sectionResized, this,
          [this](int row, int, int size) { frozen_->setRowHeight(row, size); });
  connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
          &QAbstractSlider::setValue);
  frozen_->show();
}

// Used for a header such as KindHeader. The new header's resizes must be followed.
void FrozenTable::ReplaceHeader(QHeaderView* header) {
  setHorizontalHeader(header);
  FollowHeader();
}

// The fixed columns take the widths of the table's, now and whenever they change. A header put
// in later must be followed anew: the old one's signals end with it.
void FrozenTable::FollowHeader() {
  connect(horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int column, int, int size) {
            if (column < kFixedColumns) {
              frozen_->setColumnWidth(column, size);
              PlaceFrozen();
            }
          });
  for (int column = 0; column < kFixedColumns; ++column)
    frozen_->setColumnWidth(column, columnWidth(column));
  PlaceFrozen();
}

// The sum of the main table's fixed column widths.
int FrozenTable::FrozenWidth() const {
  int width = 0;
  for (int column = 0; column < kFixedColumns; ++column)
    width += columnWidth(column);
  return width;
}

// The overlay sits just right of the vertical header inside the frame. It is 2 px wider than its
// columns to hold the border line, and tall enough to cover the header and the viewport. Its
// header is matched in height and visibility so the rows line up.
void FrozenTable::PlaceFrozen() {
  frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
  frozen_->horizontalHeader()->setVisible(horizontalHeader()->isVisible());
  const int headerHeight = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
  frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), FrozenWidth() + 2,
                       viewport()->height() + headerHeight);
}

// The overlay is not laid out by the table, so it is placed again after each resize.
void FrozenTable::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  PlaceFrozen();
}

// The fixed part is drawn in the table's face. Its style sheet keeps it from taking the face
// of what it lies in, so it is handed the table's own.
void FrozenTable::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) frozen_->setFont(font());
}

// Moving left keeps the current cell out from under the fixed columns.
QModelIndex FrozenTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  // When the new cell's left edge lies under the overlay, the table scrolls by the difference. For
  // example, with a fixed width of 200 and a cell at x 150, the shift is -50, so the cell then
  // starts at 200.
  const QModelIndex current = QTableView::moveCursor(action, modifiers);
  if (action == MoveLeft && current.column() >= kFixedColumns &&
      visualRect(current).topLeft().x() < FrozenWidth()) {
    const int shift = visualRect(current).topLeft().x() - FrozenWidth();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift);
  }
  return current;
}

// Cells in the fixed columns always show through the overlay, so the table is not scrolled for
// them.
void FrozenTable::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (index.column() >= kFixedColumns) QTableView::scrollTo(index, hint);
}

}  // namespace results::qt
