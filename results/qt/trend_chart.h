// SPDX-License-Identifier: MIT
#pragma once

#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QScrollArea>
#include <QString>
#include <QWidget>
#include <vector>

#include "results/summary.h"
#include "results/trend_axis.h"

namespace results::qt {

// The pen of the chart's index-th line, the same in its legend: eight colours that stay apart
// for eyes that mix red and green, first drawn solid, then dashed, dotted and dash-dotted, so
// that the lines of a chart differ however many kinds it shows.
QPen LinePen(size_t index, double width);

// The mean of a week, on 0 to 10.
inline double MeanOf(const Week& week) {
  return week.drills > 0 ? static_cast<double>(week.totalRight) / week.drills : 0.0;
}

// A week's point: across where xOfDay puts its Monday, up by its mean on 0 to 10 over the
// rectangle's height (a QRect or a QRectF, each with its own bottom edge).
template <typename Rect, typename XOfDay>
QPointF PointOf(const Week& week, const Rect& rect, const XOfDay& xOfDay) {
  return QPointF(xOfDay(DayNumber(week.monday)),
                 rect.bottom() - rect.height() * MeanOf(week) / 10.0);
}

// The line through a kind's weeks, broken where a week has no drill; a week alone between two
// breaks is a point of its own (see WeekRuns), which the caller marks.
template <typename Rect, typename XOfDay>
QPainterPath WeekLine(const KindTrend& trend, const Rect& rect, const XOfDay& xOfDay) {
  QPainterPath path;
  for (const WeekRun& run : WeekRuns(trend.weeks)) {
    path.moveTo(PointOf(trend.weeks[run.first], rect, xOfDay));
    for (size_t i = run.first + 1; i < run.end; ++i)
      path.lineTo(PointOf(trend.weeks[i], rect, xOfDay));
  }
  return path;
}

// The chosen child's weekly means over the days firstDay to lastDay, on a scale of 0 to 10
// right answers. One chart: a line per kind, the number of drills of each week as grey bars
// along the bottom (its own scale on the right), the months or the dates under the axis, both
// axes titled. Separate: a small chart per kind, its label above it, all on the same scale and
// days, as many side by side as the width holds and the rest below.
class TrendChart : public QWidget {
 public:
  TrendChart();
  void SetTrends(QString title, std::vector<KindTrend> trends, int64_t firstDay, int64_t lastDay,
                 bool separate = false);
  const std::vector<KindTrend>& Trends() const { return trends_; }
  bool Separate() const { return separate_; }
  // Where each small chart is drawn, the kind's label above it included, in the trends' order.
  std::vector<QRect> SmallCharts() const;

  static constexpr int kSmallWidth = 200;
  static constexpr int kSmallHeight = 128;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int Columns(int width) const;
  void PaintOne(class QPainter& p);
  void PaintSmall(class QPainter& p, const QRect& place, const KindTrend& trend);

  QString title_;
  std::vector<KindTrend> trends_;
  int64_t firstDay_ = 0, lastDay_ = 0;
  bool separate_ = false;
};

// The chart in a scroll area, so that small charts that do not fit scroll up and down; one
// chart fills it.
class TrendView : public QScrollArea {
 public:
  TrendView();
  TrendChart* Chart() const { return chart_; }
  void SetTrends(QString title, std::vector<KindTrend> trends, int64_t firstDay, int64_t lastDay,
                 bool separate = false);

 private:
  TrendChart* chart_;
};

// Draws a small trend of weekly means into the rectangle: the line only, on 0 to 10.
void PaintSparkline(class QPainter& painter, const QRectF& rect, const KindTrend& trend,
                    int64_t firstDay, int64_t lastDay);

}  // namespace results::qt
