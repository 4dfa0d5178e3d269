// SPDX-License-Identifier: MIT
#include "platform/results_window.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "platform/application.h"
#include "platform/cp932.h"
#include "platform/form.h"
#include "platform/textfile.h"
#include "platform/widgets.h"

namespace {

using results::Date;

// Builds the toolkit date from year, month and day as they stand; a log date outside the calendar,
// such as 2024/13/45, gives a QDate that is not valid, which the constructor checks before using
// it.
QDate ToQDate(const Date& d) {
  return QDate(d.year, d.month, d.day);
}

// The inverse of ToQDate, used for the custom period's bounds read from the two date edits.
Date FromQDate(const QDate& d) {
  return {d.year(), d.month(), d.day()};
}

// A day count that keeps dates in order and a day apart, for the chart's axis. A month or day
// outside the calendar (the log's form allows 2024/13/45) still gets a place in order.
int64_t DayNumber(const Date& d) {
  // Clamping keeps the month inside the table of month starts below and the day within 1..99, so a
  // malformed date still yields a number instead of an index outside the calendar.
  const int month = std::clamp(d.month, 1, 12);
  // The year is counted from March, so that February and its leap day close the year; for January
  // and February the year is taken one lower.
  const int64_t y = d.year - (month <= 2);
  // Floor division into 400-year eras, each 146097 days long; for a negative year, subtracting 399
  // first rounds toward minus infinity instead of toward zero.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // The day of the March-based year; e.g. 2024/02/29 gives y=2023, yoe=23,
  // doy=(153*11+2)/5+28=365, doe=23*365+5+365=8765, number 739250, and 2024/03/01 gives doy 0, doe
  // 8766, number 739251, one day later.
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + std::clamp(d.day, 1, 99) - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

QString DateString(const Date& d) {
  return QString::asprintf("%04d/%02d/%02d", d.year, d.month, d.day);
}

// The background of a kind's cell, by the child's mean in the kind.
QColor MeanColour(int meanTenths) {
  // Thresholds in tenths: a mean of 9.0 or more is green, 7.0 to 8.9 light green, 5.0 to 6.9
  // yellow, anything lower pink; e.g. 69 falls to yellow.
  if (meanTenths >= 90) return QColor(112, 200, 112);  // green
  if (meanTenths >= 70) return QColor(200, 240, 190);  // light green
  if (meanTenths >= 50) return QColor(255, 240, 140);  // yellow
  return QColor(255, 192, 203);                        // pink
}

// The three groups of kinds of the start page, in the chart's colours.
struct Group {
  const char* name;
  int firstKind;
  QColor colour;
};
// The order of these entries is the order of the chart's legend.
const Group kGroups[] = {
    {"算数(2項)", 0, QColor(30, 100, 220)},
    {"3項", 14, QColor(240, 130, 0)},
    {"中学の数学", 21, QColor(190, 30, 150)},
};
// The bounds 21 and 14 repeat the firstKind values of kGroups, so a change to either must be made
// in both.
const Group& GroupOf(int kind) {
  return kind >= 21 ? kGroups[2] : kind >= 14 ? kGroups[1] : kGroups[0];
}

// Every column past these shows one kind: column c holds kind c - kFixedColumns.
constexpr int kFixedColumns = 3;  // 名前, 回数, 合計時間

// Rows of the period's summary, shown through order_, which maps each displayed row to its index
// in summary_.rows; the log is held by reference for the children's names, so it must outlive the
// model.
class SummaryModel : public QAbstractTableModel {
 public:
  explicit SummaryModel(const results::UsageLog& log) : log_(log) {}

  // The reset starts order_ as 0..n-1, and Arrange then reapplies the column last sorted by, so a
  // change of period keeps the table's sort.
  void SetSummary(results::Summary summary) {
    beginResetModel();
    summary_ = std::move(summary);
    order_.resize(summary_.rows.size());
    std::iota(order_.begin(), order_.end(), 0);
    Arrange();
    endResetModel();
  }
  const results::Summary& Summary() const { return summary_; }
  // Maps a displayed row to the underlying ChildRow through order_; every row lookup in the model
  // goes through it.
  const results::ChildRow& RowAt(int row) const {
    return summary_.rows[order_[static_cast<size_t>(row)]];
  }

  // A flat table: an item has no children, so any valid parent has zero rows.
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : kFixedColumns + results::kKinds;
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const results::ChildRow& row = RowAt(index.row());
    const int column = index.column();
    // The name, drill-count and total-time columns; the two numeric ones are right-aligned.
    if (column < kFixedColumns) {
      if (role == Qt::DisplayRole) {
        if (column == 0) return ToQt(DecodeCp932(log_.Name(row.child)));
        if (column == 1) return row.drills;
        return ToQt(results::DurationText(row.seconds));
      }
      if (role == Qt::TextAlignmentRole && column > 0) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      }
      return {};
    }
    // A kind the child never tried in the period has no stats and shows an empty cell with no
    // colour or tooltip.
    const results::KindStats* stats = summary_.Find(row, column - kFixedColumns);
    if (!stats) return {};
    switch (role) {
      case Qt::DisplayRole:
        return stats->latest;
      case Qt::BackgroundRole:
        return MeanColour(results::MeanTenths(*stats));
      // Black text on the fixed light backgrounds of MeanColour, whatever the palette's text
      // colour.
      case Qt::ForegroundRole:
        return QColor(Qt::black);
      case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignCenter);
      case Qt::ToolTipRole:
        return ToQt("回数 " + std::to_string(stats->drills) + "\n最新 " +
                    std::to_string(stats->latest) + "\n最高 " + std::to_string(stats->best) +
                    "\n平均 " + results::MeanText(*stats) + "\n合計時間 " +
                    results::DurationText(stats->seconds) + "\n最後 ") +
               DateString(stats->last);
      default:
        return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) {
      static const char* const kFixed[] = {"名前", "回数", "合計時間"};
      if (section < kFixedColumns) return QString::fromUtf8(kFixed[section]);
      // Kind columns are headed by the kind's number alone, with its label in the tooltip, which
      // keeps the 26-pixel columns narrow.
      return section - kFixedColumns;
    }
    if (role == Qt::ToolTipRole && section >= kFixedColumns) {
      return ToQt(results::KindLabel(section - kFixedColumns));
    }
    return {};
  }

  // Called by the view when a header is clicked; persistent indexes, such as the current
  // selection, are moved with their child so the same child stays selected after the order
  // changes.
  void sort(int column, Qt::SortOrder order) override {
    sortColumn_ = column;
    sortOrder_ = order;
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<size_t> rowsBefore;
    // Remembers each persistent index by its underlying row, not its displayed place, before
    // Arrange changes order_.
    for (const QModelIndex& index : before)
      rowsBefore.push_back(order_[static_cast<size_t>(index.row())]);
    Arrange();
    // The inverse permutation: placeOf[u] is the displayed row of underlying row u; e.g. order_
    // [0,1,2] after a sort that had been [2,0,1] moves an index on row 0 (underlying 2) to row 2.
    std::vector<int> placeOf(order_.size());
    for (size_t i = 0; i < order_.size(); ++i)
      placeOf[order_[i]] = static_cast<int>(i);
    QModelIndexList after;
    for (size_t i = 0; i < rowsBefore.size(); ++i)
      after.push_back(index(placeOf[rowsBefore[i]], before[static_cast<qsizetype>(i)].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged();
  }

 private:
  // Puts the rows in the order of the column last sorted by; with none, in the order of each
  // child's first row in the log. Equal keys keep that order; a kind never tried goes last.
  void Arrange() {
    // order_ is a permutation of 0..n-1, so sorting it restores log order, which the stable sorts
    // below keep among equal keys.
    std::sort(order_.begin(), order_.end());
    if (sortColumn_ < 0) return;
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    const auto rows = [this](size_t i) -> const results::ChildRow& { return summary_.rows[i]; };
    if (sortColumn_ == 0) {
      // Names are decoded once per sort instead of at each comparison.
      std::vector<QString> names(summary_.rows.size());
      for (size_t i = 0; i < names.size(); ++i)
        names[i] = ToQt(DecodeCp932(log_.Name(rows(i).child)));
      std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
        const int c = QString::localeAwareCompare(names[a], names[b]);
        return descending ? c > 0 : c < 0;
      });
      return;
    }
    if (sortColumn_ < kFixedColumns) {
      std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
        // Column 1 sorts by drill count, column 2 by total seconds.
        const int64_t x = sortColumn_ == 1 ? rows(a).drills : rows(a).seconds;
        const int64_t y = sortColumn_ == 1 ? rows(b).drills : rows(b).seconds;
        return descending ? x > y : x < y;
      });
      return;
    }
    const int kind = sortColumn_ - kFixedColumns;
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
      const results::KindStats* x = summary_.Find(rows(a), kind);
      const results::KindStats* y = summary_.Find(rows(b), kind);
      // A row with stats comes before one without, and two without compare equal; this does not
      // depend on the direction, so untried kinds stay last both ways.
      if (!x || !y) return x && !y;
      // The latest score decides first and the mean breaks ties; e.g. latest 8 with mean 75 sorts
      // after latest 8 with mean 60 in ascending order.
      const auto keyX = std::make_pair(x->latest, results::MeanTenths(*x));
      const auto keyY = std::make_pair(y->latest, results::MeanTenths(*y));
      return descending ? keyX > keyY : keyX < keyY;
    });
  }

  const results::UsageLog& log_;
  results::Summary summary_;
  std::vector<size_t> order_;
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

// A kind's cell keeps its colour when its row is selected: the selection shows as a frame
// around the cell, so the chosen child's colours stay readable.
class KindCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Cells without a background, the three fixed columns, are painted as usual with the row
  // highlight.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QVariant background = index.data(Qt::BackgroundRole);
    if (!background.isValid() || !(option.state & QStyle::State_Selected)) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    // The cell is painted as unselected so its mean colour shows, then a 2-pixel frame in the
    // highlight colour is drawn inset by one pixel so it stays inside the cell.
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, plain, index);
    painter->save();
    painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
    painter->restore();
  }
};

// The chosen child's right answers against the date, one point per drill, coloured by the
// kind's group.
class ScoreChart : public QWidget {
 public:
  struct Point {
    Date date;
    int right;
    int kind;
  };

  // Enough height for the name, the scale, the date labels and the legend.
  ScoreChart() { setMinimumHeight(160); }

  void SetChild(QString name, std::vector<Point> points) {
    name_ = std::move(name);
    points_ = std::move(points);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QFontMetrics metrics(font());
    const int legendWidth = 130;
    // The plot leaves room on the left for the scale's widest label "10", above for the child's
    // name, below for the dates, and 130 pixels on the right for the legend.
    const QRect plot(metrics.horizontalAdvance("10") + 14, metrics.height() + 10,
                     width() - legendWidth - metrics.horizontalAdvance("10") - 30,
                     height() - 2 * metrics.height() - 24);
    // When the widget is too small only the white background is drawn.
    if (plot.width() < 20 || plot.height() < 20) return;
    p.setPen(Qt::black);
    p.drawText(QPoint(plot.left(), metrics.ascent() + 4), name_);

    // The scale: 0 to 10 right answers, with a line every two.
    for (int v = 0; v <= 10; v += 2) {
      // A score maps linearly onto the plot's height; e.g. with a plot 100 pixels tall, 6 lies 60
      // pixels above the bottom.
      const int y = plot.bottom() - plot.height() * v / 10;
      p.setPen(v == 0 ? QColor(Qt::black) : QColor(225, 225, 225));
      p.drawLine(plot.left(), y, plot.right(), y);
      p.setPen(Qt::black);
      p.drawText(QRect(0, y - metrics.height() / 2, plot.left() - 6, metrics.height()),
                 Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }
    p.drawLine(plot.bottomLeft(), plot.topLeft());

    // The legend, one line per group.
    const int legendLeft = plot.right() + 20;
    for (size_t g = 0; g < std::size(kGroups); ++g) {
      const int y = plot.top() + static_cast<int>(g) * (metrics.height() + 6);
      p.setPen(Qt::NoPen);
      p.setBrush(kGroups[g].colour);
      p.drawEllipse(QPoint(legendLeft + 6, y + metrics.height() / 2), 5, 5);
      p.setPen(Qt::black);
      p.drawText(QPoint(legendLeft + 18, y + metrics.ascent()), QString::fromUtf8(kGroups[g].name));
    }
    if (points_.empty()) return;

    // The dates: from the first drill to the last, the first and last written under the axis.
    int64_t first = DayNumber(points_.front().date), last = first;
    Date firstDate = points_.front().date, lastDate = firstDate;
    for (const Point& point : points_) {
      const int64_t day = DayNumber(point.date);
      if (day < first) first = day, firstDate = point.date;
      if (day > last) last = day, lastDate = point.date;
    }
    // At least 1, so the division in xOf cannot be by zero when every drill falls on one day.
    const int64_t span = std::max<int64_t>(last - first, 1);
    // Keeps the 5-pixel dots at the first and last dates inside the plot's sides.
    const int inset = 8;
    const auto xOf = [&](const Date& d) {
      // Drills all on one day are drawn in the middle of the plot.
      if (last == first) return plot.center().x();
      // E.g. first day 0, last day 10 and a plot 216 pixels wide give 200 usable pixels, so day 5
      // lies at left + 8 + 100.
      return plot.left() + inset +
             static_cast<int>((DayNumber(d) - first) * (plot.width() - 2 * inset) / span);
    };
    const int labelTop = plot.bottom() + 4;
    p.drawText(QRect(plot.left(), labelTop, plot.width(), metrics.height()),
               Qt::AlignLeft | Qt::AlignTop, DateString(firstDate));
    // With a single day, only the first date is written, so the two labels never overlap.
    if (last != first) {
      p.drawText(QRect(plot.left(), labelTop, plot.width(), metrics.height()),
                 Qt::AlignRight | Qt::AlignTop, DateString(lastDate));
    }
    p.setRenderHint(QPainter::Antialiasing);
    // Points are drawn in log order, so a later drill covers an earlier one at the same place; the
    // white outline keeps overlapping dots apart.
    for (const Point& point : points_) {
      const QPoint at(xOf(point.date), plot.bottom() - plot.height() * point.right / 10);
      p.setPen(QPen(Qt::white, 1));
      p.setBrush(GroupOf(point.kind).colour);
      p.drawEllipse(at, 5, 5);
    }
  }

 private:
  QString name_;
  std::vector<Point> points_;
};

}  // namespace

struct ResultsWindow::State {
  results::UsageLog log;
  results::Date today;
  std::string summaryPath;

  // The owner's window owns the dialog too, and may go first.
  QPointer<QDialog> dialog;
  // The model, the widgets and the layout's children are owned by the dialog and go with it.
  SummaryModel* model = nullptr;
  QTableView* table = nullptr;
  ScoreChart* chart = nullptr;
  QLabel* status = nullptr;
  QComboBox* period = nullptr;
  QDateEdit* from = nullptr;
  QDateEdit* to = nullptr;

  results::Period ChosenPeriod() const {
    // The indexes follow the order of the items added to the period box in the constructor; 4 is
    // the custom range taken from the two date edits.
    switch (period->currentIndex()) {
      case 1:
        return results::MonthOf(today);
      case 2:
        return results::MonthBefore(today);
      case 3:
        return results::SchoolYearOf(today);
      case 4:
        return {FromQDate(from->date()), FromQDate(to->date())};
      default:
        return results::WholeLog();
    }
  }

  // The summary of the chosen period in the table, the status line and the chart.
  void Refresh() {
    const results::Period chosen = ChosenPeriod();
    model->SetSummary(results::Summarize(log, chosen));
    const results::Summary& summary = model->Summary();
    // The "no records" text is kept for an empty log; a period that merely holds no drills shows
    // zero counts instead.
    if (log.drills.empty()) {
      status->setText(QString::fromUtf8("記録がありません"));
    } else {
      status->setText(QString::fromUtf8("%1人・%2回・読めない行 %3")
                          .arg(summary.rows.size())
                          .arg(summary.drills)
                          .arg(log.unreadable));
    }
    if (model->rowCount({}) > 0) {
      // The first row is selected and also drawn directly, so the chart follows the new period
      // whether or not the selection reports a change of row.
      table->selectRow(0);
      ShowChild(0);
    } else {
      chart->SetChild({}, {});
    }
  }

  void ShowChild(int row) {
    // The current row is -1 when the view clears its current index, and such a call does nothing.
    if (row < 0 || row >= model->rowCount({})) return;
    const results::ChildRow& child = model->RowAt(row);
    const results::Period chosen = ChosenPeriod();
    std::vector<ScoreChart::Point> points;
    // Points come from the whole log, filtered by child and period, so they keep the log's order.
    for (const results::Drill& drill : log.drills) {
      if (drill.child == child.child && chosen.Holds(drill.date)) {
        points.push_back({drill.date, drill.right, drill.kind});
      }
    }
    chart->SetChild(ToQt(DecodeCp932(log.Name(child.child))), std::move(points));
  }
};

ResultsWindow::ResultsWindow(TForm& owner, results::UsageLog log, results::Date today,
                             std::string summaryPath)
    : state_(new State) {
  // The log must be in the State before the model is made, since the model keeps a reference to
  // s.log.
  State& s = *state_;
  s.log = std::move(log);
  s.today = today;
  s.summaryPath = std::move(summaryPath);
  s.dialog = new QDialog(owner.Widget());
  s.dialog->setWindowTitle(QString::fromUtf8("成績一覧"));
  s.dialog->setSizeGripEnabled(true);
  s.dialog->resize(760, 520);
  QFont font(QtFamily(kUiFace));
  font.setPixelSize(14);
  s.dialog->setFont(font);

  s.period = new QComboBox;
  s.period->setObjectName("period");
  for (const char* name : {"全部", "今月", "先月", "今年度", "期間指定"})
    s.period->addItem(QString::fromUtf8(name));
  s.from = new QDateEdit;
  s.from->setObjectName("from");
  s.to = new QDateEdit;
  s.to->setObjectName("to");
  // The date edits start at the log's first and last drill dates; an empty log, or an extreme date
  // that is not a real calendar date, leaves today in its place.
  QDate first = QDate::currentDate(), last = first;
  if (!s.log.drills.empty()) {
    auto [low, high] = std::minmax_element(
        s.log.drills.begin(), s.log.drills.end(),
        [](const results::Drill& a, const results::Drill& b) { return a.date < b.date; });
    if (ToQDate(low->date).isValid()) first = ToQDate(low->date);
    if (ToQDate(high->date).isValid()) last = ToQDate(high->date);
  }
  for (QDateEdit* edit : {s.from, s.to}) {
    edit->setDisplayFormat("yyyy/MM/dd");
    edit->setCalendarPopup(true);
    // The edits stay disabled until the custom period is chosen.
    edit->setEnabled(false);
  }
  // Set before the signals are connected, so filling them causes no early Refresh.
  s.from->setDate(first);
  s.to->setDate(last);
  auto* save = new QPushButton(QString::fromUtf8("CSVで保存"));
  save->setObjectName("save");
  // Not auto-default, so Enter pressed in the dialog does not save a file.
  save->setAutoDefault(false);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QString::fromUtf8("期間")));
  top->addWidget(s.period);
  top->addWidget(s.from);
  top->addWidget(new QLabel(QString::fromUtf8("～")));
  top->addWidget(s.to);
  top->addStretch();
  top->addWidget(save);

  s.model = new SummaryModel(s.log);
  s.model->setParent(s.dialog);
  s.table = new QTableView;
  s.table->setObjectName("table");
  s.table->setModel(s.model);
  s.table->setItemDelegate(new KindCellDelegate(s.table));
  s.table->setSelectionBehavior(QAbstractItemView::SelectRows);
  s.table->setSelectionMode(QAbstractItemView::SingleSelection);
  s.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  s.table->verticalHeader()->setVisible(false);
  s.table->verticalHeader()->setDefaultSectionSize(22);
  // No column is marked at first, so the table opens in log order; enabling sorting after this
  // keeps that order.
  s.table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  // Lowered so the kind columns can be 26 pixels wide.
  s.table->horizontalHeader()->setMinimumSectionSize(20);
  s.table->setSortingEnabled(true);
  s.table->setColumnWidth(0, 120);
  s.table->setColumnWidth(1, 44);
  s.table->setColumnWidth(2, 72);
  for (int k = 0; k < results::kKinds; ++k)
    s.table->setColumnWidth(kFixedColumns + k, 26);

  s.chart = new ScoreChart;
  s.chart->setObjectName("chart");
  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(s.table);
  split->addWidget(s.chart);
  // The table takes three parts of any extra height for the chart's two, and neither can be
  // collapsed away.
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  split->setChildrenCollapsible(false);
  split->setSizes({280, 170});

  s.status = new QLabel;
  s.status->setObjectName("status");

  auto* layout = new QVBoxLayout(s.dialog);
  layout->addLayout(top);
  layout->addWidget(split, 1);
  layout->addWidget(s.status);

  // Each connection is tied to the dialog as its context, so destroying the dialog ends the
  // lambdas that refer to the State and to this window.
  QObject::connect(s.period, &QComboBox::currentIndexChanged, s.dialog, [&s](int index) {
    s.from->setEnabled(index == 4);
    s.to->setEnabled(index == 4);
    s.Refresh();
  });
  for (QDateEdit* edit : {s.from, s.to}) {
    QObject::connect(edit, &QDateEdit::dateChanged, s.dialog, [&s] {
      // Date changes matter only in the custom period; otherwise the edits only hold the range for
      // later.
      if (s.period->currentIndex() == 4) s.Refresh();
    });
  }
  QObject::connect(s.table->selectionModel(), &QItemSelectionModel::currentRowChanged, s.dialog,
                   [&s](const QModelIndex& current) { s.ShowChild(current.row()); });
  QObject::connect(save, &QPushButton::clicked, s.dialog, [this] { SaveSummary(); });
  // The platform's save key does the same as the button.
  auto* shortcut = new QShortcut(QKeySequence::Save, s.dialog);
  QObject::connect(shortcut, &QShortcut::activated, s.dialog, [this] { SaveSummary(); });

  // Fills the table, status line and chart for the initial period, the whole log.
  s.Refresh();
}

ResultsWindow::~ResultsWindow() {
  // Deleting the dialog also removes the model, widgets and connections; the pointer is null when
  // the owner's window has already destroyed it.
  delete state_->dialog;
}

void ResultsWindow::Open(TForm& owner, const std::function<results::UsageLog()>& read,
                         results::Date today, std::string summaryPath) {
  std::unique_ptr<ResultsWindow> window;
  // The wait cursor covers reading the log and building the window; on an exception it is restored
  // before the exception travels on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    window = std::make_unique<ResultsWindow>(owner, read(), today, std::move(summaryPath));
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  // Runs the dialog's own event loop; the window and its dialog are destroyed when Open returns.
  window->ShowModal();
}

void ResultsWindow::ShowModal() {
  state_->dialog->exec();
}

void ResultsWindow::Show() {
  state_->dialog->show();
}

QDialog* ResultsWindow::Widget() const {
  // Null once the owner's window has destroyed the dialog.
  return state_->dialog;
}

void ResultsWindow::SaveSummary() {
  Dispatch([this] {
    // Writes the summary for the period now chosen; the CSV is built from the summary's own row
    // order, not the order the table is sorted in.
    ReplaceFileBytes(state_->summaryPath,
                     results::SummaryCsv(state_->log, state_->model->Summary()));
    ShowMessage("成績一覧.csv を保存しました。");
  });
}
