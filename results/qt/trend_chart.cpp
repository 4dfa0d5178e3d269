// SPDX-License-Identifier: MIT
#include "results/qt/trend_chart.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace results::qt {
namespace {

// The days of a chart across its plot: a day takes its share of the width, a week's point
// lies in the middle of its week as much of it as the chart shows.
struct DayAxis {
  // The plot's left edge and width in pixels, and the first and last day numbers it covers, both
  // counted in; every day gets an equal share, so with first 0, last 6, left 10 and width 70, day
  // 3 lies at 10 + 70 × 3 / 7 = 40.
  double left, width;
  int64_t first, last;
  double XOfDay(double day) const {
    const double days = static_cast<double>(last + 1 - first);
    return left + width * (day - static_cast<double>(first)) / days;
  }
  // A week cut by the period is centred on the part that is shown: a Monday of −2 with first 0 and
  // last 6 covers days 0 to 5, so its point sits at day 2.5, x = 35 in the example above.
  double XOfWeek(int64_t monday) const {
    const double from = static_cast<double>(std::max(monday, first));
    const double to = static_cast<double>(std::min(monday + 7, last + 1));
    return XOfDay((from + to) / 2);
  }
};

// The months or dates under the axis, those that have room, each below its day, and the years
// on a line below the months; where two years would meet, January's is written.
void PaintAxisLabels(QPainter& p, const DayAxis& axis, int top, int rightEdge) {
  const QFontMetrics metrics(p.font());
  const std::vector<AxisLabel> labels = AxisLabels(axis.first, axis.last);
  std::vector<LabelPlace> places;
  // The texts are kept beside the places so that the drawing loop below draws the same strings
  // that were measured.
  std::vector<QString> texts;
  for (const AxisLabel& label : labels) {
    texts.push_back(QString::fromStdString(label.text));
    const double x = axis.XOfDay(static_cast<double>(label.day));
    const double w = metrics.horizontalAdvance(texts.back());
    // A label starts at its day; one that would run out of the chart ends at its edge.
    const double left = std::min(x, rightEdge - w);
    places.push_back({left, left + w, label.kept});
  }
  // LabelsWithRoom decides which labels get their text; the tick of every label is still drawn
  // below, so a day without room keeps its mark on the axis.
  const std::vector<bool> shown = LabelsWithRoom(places, 4);
  for (size_t i = 0; i < labels.size(); ++i) {
    const double x = axis.XOfDay(static_cast<double>(labels[i].day));
    p.drawLine(QPointF(x, top - 6), QPointF(x, top - 2));
    if (shown[i]) p.drawText(QPointF(places[i].left, top + metrics.ascent()), texts[i]);
  }
  // The years are placed from the right: each one written moves this limit to its left edge, and
  // an earlier year whose right end would come within 6 pixels of it is skipped, so the later year
  // keeps its place.
  double nextYear = rightEdge + 6.0;
  for (size_t i = labels.size(); i-- > 0;) {
    if (!shown[i] || labels[i].year.empty()) continue;
    const QString year = QString::fromStdString(labels[i].year);
    const double w = metrics.horizontalAdvance(year);
    const double left = std::min(places[i].left, rightEdge - w);
    if (left + w + 6 > nextYear) continue;
    p.drawText(QPointF(left, top + metrics.height() + metrics.ascent()), year);
    nextYear = left;
  }
}

// The means' line of a kind and a dot at each week.
void PaintLine(QPainter& p, const KindTrend& trend, const QRect& plot, const DayAxis& axis,
               const QPen& pen, double dot) {
  // The chart's points sit at the middle of the shown part of their week, unlike the sparkline,
  // which puts them at the Monday itself.
  const auto xOf = [&axis](int64_t monday) { return axis.XOfWeek(monday); };
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPath(WeekLine(trend, plot, xOf));
  // The dots are filled in the line's colour with a thin solid pen, so a dashed or dotted style
  // does not break their outline.
  p.setPen(QPen(pen.color(), 1));
  p.setBrush(pen.color());
  for (const Week& week : trend.weeks)
    p.drawEllipse(PointOf(week, plot, xOf), dot, dot);
}

}  // namespace

QPen LinePen(size_t index, double width) {
  static const QColor colours[] = {{0, 114, 178}, {213, 94, 0},   {0, 158, 115}, {204, 121, 167},
                                   {230, 159, 0}, {86, 180, 233}, {0, 0, 0},     {140, 86, 75}};
  static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
  // The index picks the colour first and the style only after every colour has been used: index 10
  // takes colour 2 with a dashed line, and index 32 starts again at the first colour, solid.
  const size_t n = std::size(colours);
  QPen pen(colours[index % n], width);
  pen.setStyle(styles[index / n % std::size(styles)]);
  return pen;
}

TrendChart::TrendChart() {
  setMinimumHeight(200);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void TrendChart::SetTrends(QString title, std::vector<KindTrend> trends, int64_t firstDay,
                           int64_t lastDay, bool separate) {
  title_ = std::move(title);
  trends_ = std::move(trends);
  firstDay_ = firstDay;
  // A last day before the first is raised to it, so every axis covers at least one day and its
  // width in days is never zero or negative.
  lastDay_ = std::max(firstDay, lastDay);
  separate_ = separate;
  // The height for the width depends on the trends and on separate, so the layout must ask again;
  // update alone would only repaint.
  updateGeometry();
  update();
}

int TrendChart::Columns(int width) const {
  return std::max(1, width / kSmallWidth);
}

int TrendChart::heightForWidth(int width) const {
  // One chart, or none to show, fills whatever height the scroll area gives it, so only the
  // minimum is asked for.
  if (!separate_ || trends_.empty()) return minimumHeight();
  const int columns = Columns(width);
  // Rows are rounded up: at width 450 there are 2 columns, and 5 trends need 3 rows, 3 × 128
  // pixels below the title line.
  const int rows = static_cast<int>((trends_.size() + static_cast<size_t>(columns) - 1) /
                                    static_cast<size_t>(columns));
  return QFontMetrics(font()).height() + 8 + rows * kSmallHeight;
}

std::vector<QRect> TrendChart::SmallCharts() const {
  std::vector<QRect> places;
  if (!separate_) return places;
  const int columns = Columns(width());
  // The title's height and the grid here match heightForWidth, so the small charts fill exactly
  // the height the layout gave.
  const int cellWidth = width() / columns;
  const int top = QFontMetrics(font()).height() + 8;
  for (size_t i = 0; i < trends_.size(); ++i) {
    const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    places.emplace_back(column * cellWidth, top + row * kSmallHeight, cellWidth, kSmallHeight);
  }
  return places;
}

void PaintSparkline(QPainter& painter, const QRectF& rect, const KindTrend& trend, int64_t firstDay,
                    int64_t lastDay) {
  // The span is at least one day so that the division below never divides by zero; a period of a
  // single day puts every week in the middle.
  const double span = static_cast<double>(std::max<int64_t>(lastDay - firstDay, 1));
  const auto xOf = [&](int64_t day) {
    if (lastDay == firstDay) return rect.center().x();
    return rect.left() + rect.width() * static_cast<double>(day - firstDay) / span;
  };
  painter.drawPath(WeekLine(trend, rect, xOf));
  // A week alone makes no line: a dot shows it.
  for (const WeekRun& run : WeekRuns(trend.weeks))
    if (run.end - run.first == 1)
      painter.drawEllipse(PointOf(trend.weeks[run.first], rect, xOf), 1.5, 1.5);
}

void TrendChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // Separate charts with no trends fall through to the single chart, which writes that the period
  // has no record.
  if (!separate_ || trends_.empty()) {
    PaintOne(p);
    return;
  }
  p.setPen(Qt::black);
  p.drawText(QPoint(8, QFontMetrics(font()).ascent() + 4), title_);
  const std::vector<QRect> places = SmallCharts();
  for (size_t i = 0; i < trends_.size(); ++i)
    PaintSmall(p, places[i], trends_[i]);
}

// A small chart: the kind's label, the scale 0, 5 and 10, the line, and the axis's labels.
void TrendChart::PaintSmall(QPainter& p, const QRect& place, const KindTrend& trend) {
  // Saving and restoring keeps the smaller font and the antialiasing from passing to the next
  // small chart or the title.
  p.save();
  QFont small = font();
  small.setPixelSize(std::max(9, font().pixelSize() - 2));
  p.setFont(small);
  const QFontMetrics metrics(small);
  const int line = metrics.height();
  // The plot leaves one line above for the label and three lines below for the months or dates,
  // the years and spacing.
  const QRect inner = place.adjusted(6, 2, -10, -4);
  p.setPen(Qt::black);
  p.drawText(QRect(inner.left(), inner.top(), inner.width(), line),
             Qt::AlignLeft | Qt::AlignVCenter,
             metrics.elidedText(QString::fromStdString(KindLabel(trend.kind)), Qt::ElideRight,
                                inner.width()));
  const int left = inner.left() + metrics.horizontalAdvance("10") + 4;
  const QRect plot(left, inner.top() + line + 6, inner.right() - left,
                   inner.height() - 3 * line - 12);
  for (const int v : {0, 5, 10}) {
    // Integer arithmetic puts 5 at half the height rounded down, the same way each grid line of
    // the single chart is placed.
    const int y = plot.bottom() - plot.height() * v / 10;
    p.setPen(v == 0 ? QColor(Qt::black) : QColor(225, 225, 225));
    p.drawLine(plot.left(), y, plot.right(), y);
    p.setPen(Qt::black);
    p.drawText(QRect(inner.left(), y - line / 2, left - inner.left() - 3, line),
               Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
  }
  p.drawLine(plot.bottomLeft(), plot.topLeft());
  const DayAxis axis{static_cast<double>(plot.left()), static_cast<double>(plot.width()), firstDay_,
                     lastDay_};
  PaintAxisLabels(p, axis, plot.bottom() + 6, place.right() - 2);
  p.setRenderHint(QPainter::Antialiasing);
  PaintLine(p, trend, plot, axis, LinePen(0, 1.5), 2);
  p.restore();
}

void TrendChart::PaintOne(QPainter& p) {
  const QFontMetrics metrics(font());
  const int line = metrics.height();
  // The right margin holds the bar scale's numbers, its rotated title and the legend, which is
  // wider when several kinds are listed.
  const int legendWidth = trends_.size() > 1 ? 150 : 120;
  const int left = line + metrics.horizontalAdvance("10") + 12;
  const int right = legendWidth + metrics.horizontalAdvance("000") + line + 12;
  const QRect plot(left, line + 10, width() - left - right, height() - 4 * line - 22);
  // A plot under 40 pixels either way draws nothing but the white background, not even the title.
  if (plot.width() < 40 || plot.height() < 40) return;
  p.setPen(Qt::black);
  p.drawText(QPoint(plot.left(), metrics.ascent() + 4), title_);
  const DayAxis axis{static_cast<double>(plot.left()), static_cast<double>(plot.width()), firstDay_,
                     lastDay_};

  // The drills of each week, all kinds together.
  int mostDrills = 0;
  std::vector<std::pair<int64_t, int>> drillsOfWeek;  // a week's Monday, its drills in all
  for (const KindTrend& trend : trends_) {
    for (const Week& week : trend.weeks) {
      // Weeks of different kinds are matched by their Monday's day number, so the bars add up
      // every kind's drills of the same week.
      const int64_t day = DayNumber(week.monday);
      auto found = std::find_if(drillsOfWeek.begin(), drillsOfWeek.end(),
                                [&](const auto& w) { return w.first == day; });
      // A linear search suffices: there is one entry per distinct Monday, and the order of first
      // appearance only sets the drawing order of the bars.
      if (found == drillsOfWeek.end()) found = drillsOfWeek.insert(drillsOfWeek.end(), {day, 0});
      found->second += week.drills;
      mostDrills = std::max(mostDrills, found->second);
    }
  }

  // The scale of the means: 0 to 10, a line every two, titled on the left.
  for (int v = 0; v <= 10; v += 2) {
    const int y = plot.bottom() - plot.height() * v / 10;
    p.setPen(v == 0 ? QColor(Qt::black) : QColor(225, 225, 225));
    p.drawLine(plot.left(), y, plot.right(), y);
    p.setPen(Qt::black);
    p.drawText(QRect(line, y - line / 2, plot.left() - line - 4, line),
               Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
  }
  p.drawLine(plot.bottomLeft(), plot.topLeft());
  p.save();
  // The title of the means is drawn turned a quarter left about the plot's middle height, reading
  // upwards along the left edge.
  p.translate(2, plot.center().y());
  p.rotate(-90);
  p.drawText(QRect(-plot.height() / 2, 0, plot.height(), line), Qt::AlignCenter,
             QString::fromUtf8("週の平均（正解数）"));
  p.restore();

  // The drills of each week as grey bars, on a scale of their own on the right.
  const int barsHeight = plot.height() / 3;
  if (mostDrills > 0) {
    // A bar is 70% of a week's width on this axis, but never thinner than 2 pixels in a long
    // period.
    const double barWidth = std::max(axis.width * 7 * 0.7 / (lastDay_ + 1 - firstDay_), 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 210, 210));
    for (const auto& [day, drills] : drillsOfWeek) {
      // The fullest week reaches barsHeight and the others in proportion, rounded down: 3 drills
      // of a most of 9 under a barsHeight of 60 give 20 pixels.
      const int h = barsHeight * drills / mostDrills;
      p.drawRect(QRectF(axis.XOfWeek(day) - barWidth / 2, plot.bottom() - h, barWidth, h));
    }
    p.setPen(Qt::black);
    p.drawLine(plot.right(), plot.bottom(), plot.right(), plot.bottom() - barsHeight);
    p.drawText(QRect(plot.right() + 4, plot.bottom() - barsHeight - line / 2, 40, line),
               Qt::AlignLeft | Qt::AlignVCenter, QString::number(mostDrills));
    p.drawText(QRect(plot.right() + 4, plot.bottom() - line / 2, 40, line),
               Qt::AlignLeft | Qt::AlignVCenter, "0");
    p.save();
    const int titleX = plot.right() + metrics.horizontalAdvance("000") + 8;
    p.translate(titleX, plot.bottom() - barsHeight / 2);
    p.rotate(-90);
    p.drawText(QRect(-barsHeight, 0, 2 * barsHeight, line), Qt::AlignCenter,
               QString::fromUtf8("回数"));
    p.restore();
  }

  // The months, or the dates of a short period, under the axis, and the axis's title.
  p.setPen(Qt::black);
  PaintAxisLabels(p, axis, plot.bottom() + 6, width() - 2);
  p.drawText(QRect(plot.left(), plot.bottom() + 2 * line + 8, plot.width(), line),
             Qt::AlignHCenter | Qt::AlignTop,
             QString::fromUtf8(SpansTwoMonths(firstDay_, lastDay_) ? "月（1週に1点）"
                                                                   : "日付（1週に1点）"));

  // A line per kind, a dot at each week, and the legend on the right.
  p.setRenderHint(QPainter::Antialiasing);
  // The legend starts just right of the bar scale's numbers and its rotated title, in the margin
  // kept for it.
  const int legendLeft = plot.right() + metrics.horizontalAdvance("000") + line + 12;
  int legendY = plot.top();
  for (size_t index = 0; index < trends_.size(); ++index) {
    const KindTrend& trend = trends_[index];
    PaintLine(p, trend, plot, axis, LinePen(index, 2), 2.5);
    // Legend entries that would run below the widget are left out, though their lines are still
    // drawn in the plot.
    if (legendY + line <= height()) {
      p.setPen(LinePen(index, 3));
      p.drawLine(legendLeft, legendY + line / 2, legendLeft + 18, legendY + line / 2);
      p.setPen(Qt::black);
      const QString label = QString::fromUtf8(KindLabel(trend.kind).c_str());
      p.drawText(QRect(legendLeft + 22, legendY, width() - legendLeft - 24, line),
                 Qt::AlignLeft | Qt::AlignVCenter,
                 metrics.elidedText(label, Qt::ElideRight, width() - legendLeft - 24));
      legendY += line + 1;
    }
  }
  // The message is written over the empty axes, so the period and scale are still shown.
  if (trends_.empty()) {
    p.setPen(Qt::darkGray);
    p.drawText(plot, Qt::AlignCenter, QString::fromUtf8("この期間の記録はありません"));
  }
}

TrendView::TrendView() : chart_(new TrendChart) {
  chart_->setObjectName("chart");
  setWidget(chart_);
  // The chart takes the viewport's width, and with no sideways scrolling the small charts wrap
  // into rows instead.
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setMinimumHeight(chart_->minimumHeight());
}

void TrendView::SetTrends(QString title, std::vector<KindTrend> trends, int64_t firstDay,
                          int64_t lastDay, bool separate) {
  chart_->SetTrends(std::move(title), std::move(trends), firstDay, lastDay, separate);
  // The chart's height for its width has changed: the scroll area lays it out anew at once.
  QEvent relayout(QEvent::LayoutRequest);
  event(&relayout);
  // A new set of trends is shown from its top, whatever position the previous one was scrolled to.
  verticalScrollBar()->setValue(0);
}

}  // namespace results::qt
