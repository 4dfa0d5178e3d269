// SPDX-License-Identifier: MIT
#include "results/qt/report.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "platform/ui_font.h"
#include "results/qt/summary_model.h"
#include "results/qt/trend_chart.h"

namespace results::qt {
namespace {

// Converts using the explicit byte count, so the whole string is read as UTF-8, embedded null
// bytes included, instead of stopping at the first null.
QString Utf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The day number goes through DateOfDay and comes out as zero-padded yyyy/mm/dd. This is the form
// the trends' span is printed in under the trend heading.
QString DayText(int64_t day) {
  const Date date = DateOfDay(day);
  return QString::asprintf("%04d/%02d/%02d", static_cast<int>(date.year),
                           static_cast<int>(date.month), static_cast<int>(date.day));
}

// Every length in this file is in tenths of a millimetre, so 150 is a 15 mm margin on each side.
// The headings, rows, rules and teacher's box all start from it.
constexpr double kMargin = 150;

// A page worked on in tenths of a millimetre, whatever the device's resolution, and the texts
// drawn on it noted.
class Sheet {
 public:
  // The scale is pixels per tenth of a millimetre, since an inch is 254 tenths. At the 300 dpi
  // that ReportDocument sets, the scale is about 1.181, so an A4 width of 2480 pixels gives width
  // ≈ 2100. Begin runs last so the painter is already scaled before anything is drawn.
  Sheet(QPainter& painter, QPagedPaintDevice& device, QStringList* texts)
      : p(painter), device_(device), texts_(texts), font_(UiFamily()) {
    scale_ = device.logicalDpiX() / 254.0;
    width = device.width() / scale_;
    height = device.height() / scale_;
    font_.setStyleHint(QFont::SansSerif);
    Begin();
  }
  // Begin is called again after the new page, so drawing on it uses the same scale and black pen
  // as the first page.
  void NewPage() {
    device_.newPage();
    Begin();
  }
  // Because the painter is scaled, the pixel size is in tenths of a millimetre. The size is
  // truncated and kept at 1 or more: a label of 16.15 becomes 16, and a size under 1 still gives a
  // font of 1.
  void Font(double tenthsOfMm, bool bold = false) {
    font_.setPixelSize(std::max(1, static_cast<int>(tenthsOfMm)));
    font_.setBold(bold);
    p.setFont(font_);
  }
  // All text in this file is drawn through here, so texts, when not null, receives every string in
  // the order drawn. With null, nothing is recorded.
  void Text(const QRectF& rect, int flags, const QString& text) {
    p.drawText(rect, flags, text);
    if (texts_) texts_->push_back(text);
  }
  // A line of text cut with "…" where it would leave the rectangle.
  void Elided(const QRectF& rect, const QString& text) {
    Text(rect, Qt::AlignLeft | Qt::AlignVCenter,
         QFontMetricsF(p.font()).elidedText(text, Qt::ElideRight, rect.width()));
  }
  // Draws the notice at y, where the first row would have gone, across the width between the
  // margins.
  void NoRecords(double y) {
    Font(40);
    Text(QRectF(kMargin, y, width - 2 * kMargin, 60), Qt::AlignLeft | Qt::AlignVCenter,
         QString::fromUtf8("この期間の記録はありません"));
  }
  // w is in tenths of a millimetre like everything else. Afterwards the pen goes back to thin
  // black, so the next text is not drawn in the rule's colour or width.
  void Line(double left, double y, double right, const QColor& colour, double w = 1) {
    p.setPen(QPen(colour, w));
    p.drawLine(QPointF(left, y), QPointF(right, y));
    p.setPen(Qt::black);
  }

  // Public so the painting functions can set pens, brushes and render hints directly. Whatever
  // they change stays set for the calls that follow.
  QPainter& p;
  // The page's size in tenths of a millimetre: the device's pixels divided by the scale. Rows and
  // boxes are placed against these values.
  double width = 0, height = 0;

 private:
  // The transform is reset before scaling, so calling Begin again on each new page sets the scale
  // once instead of multiplying it.
  void Begin() {
    p.resetTransform();
    p.scale(scale_, scale_);
    p.setPen(Qt::black);
  }

  QPagedPaintDevice& device_;
  QStringList* texts_;
  QFont font_;
  double scale_ = 1;
};

constexpr double kCommentBox = 450;  // the teacher's box, 4.5 cm
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The two lines over a page: the title with the folder's name, the period with the day made.
double Heading(Sheet& s, const QString& title, const QString& folder, const QString& period,
               const QString& printed) {
  // The width between the margins; on an A4 page about 2100 − 300 = 1800.
  const double w = s.width - 2 * kMargin;
  double y = kMargin;
  // A long name or folder is cut rather than drawn over the other; the folder takes at most
  // half the line.
  QFont folderFont(s.p.font().family());
  // The folder's font is built on its own, at the size and weight it is drawn with. This way its
  // width is known before the title, drawn first, is given the rest of the line.
  folderFont.setPixelSize(42);
  folderFont.setBold(true);
  const QFontMetricsF folderMetrics(folderFont);
  // The folder is cut to at most half the line: 900 of 1800 on A4.
  const QString shown = folderMetrics.elidedText(folder, Qt::ElideRight, w / 2);
  s.Font(70, true);
  // The title's rectangle stops 40 short of the folder's text, so a folder 400 wide leaves the
  // title 1800 − 400 − 40 = 1360. With no folder, shown is empty and its advance 0, so the title
  // gets all but 40.
  s.Elided(QRectF(kMargin, y, w - folderMetrics.horizontalAdvance(shown) - 40, 90), title);
  if (!folder.isEmpty()) {
    s.Font(42, true);
    s.Text(QRectF(kMargin, y, w, 90), kRight, shown);
  }
  // The second line starts 100 below the first, under the 90-tall title.
  y += 100;
  s.Font(42);
  s.Text(QRectF(kMargin, y, w, 60), kLeft, QString::fromUtf8("期間 ") + period);
  if (!printed.isEmpty()) {
    s.Font(36);
    s.Text(QRectF(kMargin, y, w, 60), kRight, QString::fromUtf8("印刷日 ") + printed);
  }
  // Returns the first free y below the heading: starting from kMargin 150, that is 150 + 100 + 90
  // = 340.
  return y + 90;
}

// Where a report's columns begin, in tenths of a millimetre: 出題種, 回数, 平均, クラス平均, 最高,
// 最新, then the trend and its scale, which end at the right margin.
struct Columns {
  // A column's cells and head are drawn up to 20 short of the next column, so the kind name gets
  // 480 and each number 110 or 180. trendRight leaves 90 before the right margin for the 10/5/0
  // scale, so on A4 the trend runs from 1410 to 1860.
  explicit Columns(double width)
      : at{kMargin,       kMargin + 500,  kMargin + 630, kMargin + 760,
           kMargin + 960, kMargin + 1090, kMargin + 1260},
        trendRight(width - kMargin - 90) {}
  // The first six are the table's columns and at[6] is where the trend starts, so at[i + 1] exists
  // for each of the six cells.
  double at[7];
  double trendRight;
};

// Returns the y under the heads and their rule. PaintReportOn calls it on the first page and again
// after each page break, so every page carries the heads.
double ReportHeads(Sheet& s, const Report& report, const Columns& c, double y) {
  const char* const heads[] = {"出題種", "回数", "平均", "クラス平均", "最高", "最新"};
  s.Font(36, true);
  for (size_t i = 0; i < std::size(heads); ++i) {
    // The numbers' heads end where the numbers do, clear of the next column.
    s.Text(QRectF(c.at[i], y, c.at[i + 1] - c.at[i] - 20, 50), i == 0 ? kLeft : kRight,
           QString::fromUtf8(heads[i]));
  }
  s.Text(QRectF(c.at[6], y, c.trendRight - c.at[6], 50), kLeft, QString::fromUtf8("週ごとの平均"));
  // The trends' span: the first week's Monday under its left end, the last's under its right.
  if (!report.rows.empty()) {
    s.Font(28);
    const QRectF dates(c.at[6], y + 50, c.trendRight - c.at[6], 40);
    // With a single week both ends fall on the same day, so one date is centred instead of drawing
    // the same date at both ends.
    if (report.firstDay == report.lastDay) {
      s.Text(dates, Qt::AlignHCenter | Qt::AlignVCenter, DayText(report.firstDay));
    } else {
      s.Text(dates, kLeft, DayText(report.firstDay));
      s.Text(dates, kRight, DayText(report.lastDay));
    }
  }
  // 95 leaves room for the 50-tall heads and the 40-tall dates under them. Then comes the black
  // rule, and the rows start 10 below it.
  y += 95;
  s.Line(kMargin, y, s.width - kMargin, Qt::black);
  return y + 10;
}

// A kind's weekly means over the report's span, on 0 to 10 with the scale on its right.
void Trend(Sheet& s, const Report& report, const ReportRow& row, const Columns& c, double y,
           double rowH) {
  // The trend takes the middle 70 % of the row's height: for rowH 80 it is 56 tall, starting 12
  // down.
  const QRectF spark(c.at[6], y + rowH * 0.15, c.trendRight - c.at[6], rowH * 0.7);
  const QColor grid(215, 215, 215);
  // The zero line is darker and twice as thick; the lines at 5 and 10 are a light grid.
  s.Line(spark.left(), spark.bottom(), spark.right(), QColor(170, 170, 170), 2);
  s.Line(spark.left(), spark.center().y(), spark.right(), grid);
  s.Line(spark.left(), spark.top(), spark.right(), grid);
  // The scale's labels get at least 17 of height. rowH 48 gives 48 × 0.34 = 16.32, raised to 17;
  // rowH 80 gives 27.2.
  const double labelH = std::max(17.0, rowH * 0.34);
  s.Font(labelH * 0.95);
  s.p.setPen(QColor(90, 90, 90));
  const std::pair<double, const char*> marks[] = {
      {spark.top(), "10"}, {spark.center().y(), "5"}, {spark.bottom(), "0"}};
  // Each label is centred on its line, 12 to the right of the trend, in the room trendRight left
  // before the margin.
  for (const auto& [at, label] : marks)
    s.Text(QRectF(spark.right() + 12, at - labelH / 2, 80, labelH), kLeft, QString(label));
  // Smoothing is on only for the sparkline. It is then turned off and the pen reset to black, so
  // the rules and text that follow are drawn as before.
  s.p.setRenderHint(QPainter::Antialiasing);
  s.p.setPen(LinePen(0, 5));
  // Every row is given the report's firstDay and lastDay, so all the trends share one horizontal
  // span and line up week for week.
  PaintSparkline(s.p, spark, row.trend, report.firstDay, report.lastDay);
  s.p.setRenderHint(QPainter::Antialiasing, false);
  s.p.setPen(Qt::black);
}

void PaintReportOn(Sheet& s, const Report& report) {
  const double right = s.width - kMargin;
  double y = Heading(s, report.name + QString::fromUtf8(" の成績"), report.folder, report.period,
                     report.printed);
  const Columns c(s.width);
  y = ReportHeads(s, report, c, y);

  // The teacher's box has the foot of the last page; the rows share what is above it, and
  // with many kinds and many missed problems each gets less room, down to what stays legible.
  const double bottom = s.height - kMargin - kCommentBox - 60;
  // Counts the rows that will have a missed line, not the problems: each such row adds one line
  // however many problems it lists.
  size_t missedLines = 0;
  for (const ReportRow& row : report.rows)
    missedLines += row.missed.empty() ? 0 : 1;
  // A row counts as one unit and a missed line as 0.8. The max with 1 keeps an empty report from
  // dividing by zero.
  const double units = static_cast<double>(std::max<size_t>(report.rows.size(), 1)) +
                       0.8 * static_cast<double>(missedLines);
  // On A4, bottom is 2970 − 150 − 450 − 60 = 2310 and the rows start at 445, leaving 1865. Ten
  // kinds with ten missed lines make 18 units of 103.6, held to 80. Thirty with thirty make 54
  // units of 34.5, raised to 48; those rows then overflow onto a second page.
  const double rowH = std::clamp((bottom - y) / units, 48.0, 80.0);
  const double missedH = rowH * 0.8;
  // Text is 60 % of the row height, at most 36; a row of 48 gives 28.8.
  const double textSize = std::min(36.0, rowH * 0.6);
  for (const ReportRow& row : report.rows) {
    // A row and its missed line move to a new page together when they would pass bottom. The 0.5
    // keeps a row ending at bottom, give or take rounding, on this page.
    if (y + rowH + (row.missed.empty() ? 0 : missedH) > bottom + 0.5) {
      s.NewPage();
      y = kMargin;
      // A continued page opens with the child's name marked つづき instead of the full heading. The
      // column heads are drawn again 80 below it.
      s.Font(42, true);
      s.Text(QRectF(kMargin, y, right - kMargin, 60), kLeft,
             report.name + QString::fromUtf8(" の成績（つづき）"));
      y = ReportHeads(s, report, c, y + 80);
    }
    s.Font(textSize);
    const KindStats& k = row.stats;
    // In the order of the heads drawn by ReportHeads, each drawn in the same rectangle as its
    // head.
    const QString cells[] = {Utf8(KindLabel(k.kind)), QString::number(k.drills),
                             Utf8(MeanText(k)),       row.classMean,
                             QString::number(k.best), QString::number(k.latest)};
    for (size_t i = 0; i < std::size(cells); ++i) {
      s.Text(QRectF(c.at[i], y, c.at[i + 1] - c.at[i] - 20, rowH), i == 0 ? kLeft : kRight,
             cells[i]);
    }
    Trend(s, report, row, c, y, rowH);
    y += rowH;
    if (!row.missed.empty()) {
      // Problems are joined by a full-width space, each followed by how many times it was wrong.
      // Elided later cuts the whole line where it would leave the page.
      QString line = QString::fromUtf8("まちがえた問題（") + Utf8(KindLabel(k.kind)) +
                     QString::fromUtf8("）: ");
      for (size_t i = 0; i < row.missed.size(); ++i) {
        const MissedProblem& m = row.missed[i];
        if (i > 0) line += QString::fromUtf8("　");
        line += Utf8(m.problem) + QString::fromUtf8(" (%1回)").arg(m.timesWrong);
      }
      s.Font(textSize * 0.85);
      // Indented 60 under the kind's name and raised by 5 % of the row, so it sits close to its
      // row.
      const double left = c.at[0] + 60;
      s.Elided(QRectF(left, y - rowH * 0.05, right - left, missedH), line);
      y += missedH;
    }
    // When there is a missed line, the light rule goes under it, closing the kind as a whole.
    s.Line(kMargin, y, right, QColor(220, 220, 220));
  }
  // y is still where the rows would have started, so the notice takes the first row's place.
  if (report.rows.empty()) s.NoRecords(y);

  // The teacher's box, empty for a written word.
  const QRectF box(kMargin, s.height - kMargin - kCommentBox, right - kMargin, kCommentBox);
  // The box is drawn on whichever page painting ends on, at its foot. bottom kept the rows 60
  // clear of this space on every page.
  s.p.setPen(QPen(Qt::black, 4));
  // With no brush the rectangle is only a frame, left empty to write in.
  s.p.setBrush(Qt::NoBrush);
  s.p.drawRect(box);
  s.p.setPen(Qt::black);
  s.Font(40, true);
  s.Text(QRectF(box.left() + 30, box.top() + 15, 600, 60), kLeft, QString::fromUtf8("先生から"));
}

void PaintClassPageOn(Sheet& s, const ClassPage& page) {
  const double right = s.width - kMargin;
  double y =
      Heading(s, QString::fromUtf8("クラス全体の成績"), page.folder, page.period, page.printed);
  s.Font(36);
  // The counts of children and drills sit 20 higher than y, just under the heading.
  s.Text(QRectF(kMargin, y - 20, right - kMargin, 55), kLeft,
         QString::fromUtf8("%1人・%2回").arg(page.children).arg(page.drills));
  y += 60;

  // 出題種, 人数, 平均, the four bands, the problems missed most.
  const double at[] = {kMargin,       kMargin + 440,  kMargin + 560,  kMargin + 680, kMargin + 820,
                       kMargin + 960, kMargin + 1100, kMargin + 1240, kMargin + 1270};
  // at[0] to at[2] hold the three heads, at[3] to at[7] bound four band columns 140 wide each, and
  // at[8] starts the most-missed column.
  s.Font(34, true);
  const QString heads[] = {QString::fromUtf8("出題種"), QString::fromUtf8("人数"),
                           QString::fromUtf8("平均")};
  for (size_t i = 0; i < std::size(heads); ++i)
    s.Text(QRectF(at[i], y, at[i + 1] - at[i] - 20, 50), i == 0 ? kLeft : kRight, heads[i]);
  s.Font(30, true);
  // Each band's head is filled with its colour, inset 6 on each side so neighbouring colours stay
  // apart, with its label centred.
  for (size_t b = 0; b < Bands().size(); ++b) {
    const QRectF cell(at[3 + b] + 6, y, at[4 + b] - at[3 + b] - 12, 50);
    s.p.fillRect(cell, Bands()[b].colour);
    s.Text(cell, Qt::AlignCenter, QString::fromUtf8(Bands()[b].label));
  }
  s.Font(34, true);
  s.Text(QRectF(at[8], y, right - at[8], 50), kLeft, QString::fromUtf8("よくまちがえた問題"));
  y += 60;
  s.Line(kMargin, y, right, Qt::black);
  y += 10;

  // The rows stop 120 above the bottom margin, where the footnote goes.
  const double bottom = s.height - kMargin - 120;
  // The rows share that room equally, 40 to 80 each. The max with 1 keeps an empty page from
  // dividing by zero.
  const double rowH = std::clamp(
      (bottom - y) / static_cast<double>(std::max<size_t>(page.kinds.size(), 1)), 40.0, 80.0);
  const double textSize = std::min(34.0, rowH * 0.6);
  for (const ClassKind& kind : page.kinds) {
    s.Font(textSize);
    const QString cells[] = {Utf8(KindLabel(kind.stats.kind)), QString::number(kind.children),
                             Utf8(MeanText(kind.stats))};
    for (size_t i = 0; i < std::size(cells); ++i)
      s.Text(QRectF(at[i], y, at[i + 1] - at[i] - 20, rowH), i == 0 ? kLeft : kRight, cells[i]);
    // Each band's count is centred under that band's coloured head.
    for (size_t b = 0; b < kind.bands.size(); ++b) {
      s.Text(QRectF(at[3 + b], y, at[4 + b] - at[3 + b], rowH), Qt::AlignCenter,
             QString::number(kind.bands[b]));
    }
    QString missed;
    for (const ClassMiss& m : kind.mostMissed) {
      if (!missed.isEmpty()) missed += QString::fromUtf8("　");
      missed += Utf8(m.problem) + QString::fromUtf8(" (%1回)").arg(m.timesWrong);
    }
    if (!missed.isEmpty()) {
      s.Font(textSize * 0.9);
      s.Elided(QRectF(at[8], y, right - at[8], rowH), missed);
    }
    y += rowH;
    s.Line(kMargin, y, right, QColor(220, 220, 220));
  }
  if (page.kinds.empty()) s.NoRecords(y);
  // Bottom-aligned and wrapped, so the footnote's last line sits on the margin however many lines
  // it takes.
  s.Font(28);
  s.Text(QRectF(kMargin, s.height - kMargin - 100, right - kMargin, 100),
         Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap,
         QString::fromUtf8("人数: その出題種をした子ども。平均: クラス全員の1回ごとの正解数の平均。"
                           "色の欄: 自分の平均がその範囲にある子どもの数。"));
}

}  // namespace

// Builds the rows from summary.kinds[row.firstKind] onward, row.kindCount of them, in the
// summary's order. Each row gets its class mean, its trend and its missed problems.
Report MakeReport(const UsageLog& log, const Summary& summary, const ChildRow& row,
                  const Period& period, QString periodText, const MissedProblems& missed) {
  Report report;
  report.name = ShownName(log.Name(row.child), 40);
  report.period = std::move(periodText);
  // Fetches every kind's weekly means at once (all mask bits set); they are matched to the rows by
  // kind below.
  std::vector<KindTrend> trends = WeeklyMeans(log, row.child, period, ~0u);
  // Indexed by kind number, so it needs an entry for each kind a child's row can hold.
  const std::vector<KindStats> classKinds = ClassKinds(summary);
  bool any = false;
  for (uint32_t i = 0; i < row.kindCount; ++i) {
    ReportRow kindRow;
    kindRow.stats = summary.kinds[row.firstKind + i];
    kindRow.classMean = Utf8(MeanText(classKinds[static_cast<size_t>(kindRow.stats.kind)]));
    // firstDay and lastDay become the earliest and latest week Monday over every kind's trend. any
    // marks the first week seen, so the default 0 is never taken as a bound. A report with no
    // weeks keeps both at 0.
    for (KindTrend& trend : trends) {
      if (trend.kind != kindRow.stats.kind) continue;
      kindRow.trend = trend;
      for (const Week& week : trend.weeks) {
        const int64_t day = DayNumber(week.monday);
        report.firstDay = any ? std::min(report.firstDay, day) : day;
        report.lastDay = any ? std::max(report.lastDay, day) : day;
        any = true;
      }
    }
    // Set even when no trend matched, so an empty trend still carries its row's kind.
    kindRow.trend.kind = kindRow.stats.kind;
    // Problems are taken in the order missed.problems holds them, the first five of this kind; the
    // rest are dropped.
    for (const MissedProblem& problem : missed.problems) {
      if (problem.kind != kindRow.stats.kind) continue;
      if (kindRow.missed.size() == kMostMissedInReport) break;
      kindRow.missed.push_back(problem);
    }
    report.rows.push_back(std::move(kindRow));
  }
  return report;
}

// The painter begins on the device here and ends when it is destroyed on return, after
// PaintReportOn has painted every page.
void PaintReport(QPagedPaintDevice& device, const Report& report, QStringList* texts) {
  QPainter p(&device);
  Sheet sheet(p, device, texts);
  PaintReportOn(sheet, report);
}

// bytes is declared before buffer, which is built over it, and writer, which writes into buffer,
// before painter. Members are destroyed in reverse order, so the painter goes before the writer
// and the writer before the buffer.
struct ReportDocument::Parts {
  QByteArray bytes;
  QBuffer buffer{&bytes};
  std::unique_ptr<QPdfWriter> writer;
  QPainter painter;
  bool pages = false;

  // The sheet for the next page: the first page is the writer's own, each after it a new one.
  Sheet Next(QStringList* texts) {
    // Beginning the painter on the writer opens its first page. Later calls begin no painter and
    // ask for a new page instead.
    if (!pages) {
      painter.begin(writer.get());
      pages = true;
      return Sheet(painter, *writer, texts);
    }
    // Sheet holds only references, so returning it by value keeps drawing on this same painter.
    Sheet sheet(painter, *writer, texts);
    sheet.NewPage();
    return sheet;
  }
};

ReportDocument::ReportDocument(const QString& title) : parts_(new Parts) {
  // The buffer is opened before the writer is made on it.
  parts_->buffer.open(QIODevice::WriteOnly);
  parts_->writer = std::make_unique<QPdfWriter>(&parts_->buffer);
  QPdfWriter& writer = *parts_->writer;
  writer.setPageSize(QPageSize(QPageSize::A4));
  // Zero margins give Sheet the page's whole A4 area, so kMargin is the only margin.
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setResolution(300);
  writer.setTitle(title);
  writer.setCreator(QStringLiteral("mirupa"));
}

ReportDocument::~ReportDocument() = default;

void ReportDocument::Add(const Report& report, QStringList* texts) {
  Sheet sheet = parts_->Next(texts);
  PaintReportOn(sheet, report);
}

void ReportDocument::Add(const ClassPage& page, QStringList* texts) {
  Sheet sheet = parts_->Next(texts);
  PaintClassPageOn(sheet, page);
}

// With nothing added, the painter is begun only to be ended, so the writer still finishes a
// document.
QByteArray ReportDocument::Finish() {
  if (!parts_->pages) parts_->painter.begin(parts_->writer.get());
  parts_->painter.end();
  // Resetting the writer leaves Parts without one, so Add must not be called after Finish.
  parts_->writer.reset();
  return parts_->bytes;
}

QByteArray ReportPdf(const Report& report, QStringList* texts) {
  ReportDocument document(report.name + QString::fromUtf8(" の成績"));
  document.Add(report, texts);
  return document.Finish();
}

Report ReportOfChild(const ClassReportInput& input, const ChildRow& row,
                     const MissedProblems& missed) {
  Report report = MakeReport(input.log, input.summary, row, input.period, input.periodText, missed);
  report.folder = input.folder;
  report.printed = input.printed;
  return report;
}

// Steps run as follows: reading the n children's missed problems takes n steps, the class page
// one, the reports n. With three children, step sees 1 to 3 while reading, 4 after the class page
// and 5 to 7 after the reports. A false answer stops at once and returns nothing.
std::optional<QByteArray> ClassReportPdf(const ClassReportInput& input,
                                         const std::function<bool(int done)>& step) {
  int done = 0;
  std::vector<MissedProblems> missed;
  missed.reserve(input.rows.size());
  for (const ChildRow& row : input.rows) {
    missed.push_back(input.missedOf(row.child));
    if (!step(++done)) return std::nullopt;
  }
  // Built only after missed has stopped growing, so the pointers stay valid while ClassOverview
  // reads them.
  std::vector<const MissedProblems*> everyone;
  for (const MissedProblems& child : missed)
    everyone.push_back(&child);
  ClassPage page;
  page.folder = input.folder;
  page.period = input.periodText;
  page.printed = input.printed;
  page.children = input.rows.size();
  for (const ChildRow& row : input.rows)
    page.drills += static_cast<size_t>(row.drills);
  page.kinds = ClassOverview(input.summary, everyone);

  ReportDocument document(QString::fromUtf8("クラス全員の成績"));
  document.Add(page);
  if (!step(++done)) return std::nullopt;
  // missed[i] was read for rows[i], so the shared index pairs each report with its own child's
  // problems.
  for (size_t i = 0; i < input.rows.size(); ++i) {
    document.Add(ReportOfChild(input, input.rows[i], missed[i]));
    if (!step(++done)) return std::nullopt;
  }
  return document.Finish();
}

}  // namespace results::qt
