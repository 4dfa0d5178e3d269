// SPDX-License-Identifier: MIT
#pragma once

#include <QPen>
#include <QString>
#include <QWidget>
#include <vector>

#include "results/summary.h"

namespace results::qt {

// The pen of the chart's index-th line, the same in its legend: eight colours that stay apart
// for eyes that mix red and green, first drawn solid, then dashed, dotted and dash-dotted, so
// that the lines of a chart differ however many kinds it shows.
QPen LinePen(size_t index, double width);

// The chosen child's mean of each chosen kind, week by week: a line per kind on a scale of 0 to
// 10 right answers, the number of drills of each week as grey bars along the bottom (its own
// scale on the right), month ticks labelled under the axis, both axes titled.
class TrendChart : public QWidget {
 public:
  TrendChart();
  void SetTrends(QString title, std::vector<KindTrend> trends);
  const std::vector<KindTrend>& Trends() const { return trends_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString title_;
  std::vector<KindTrend> trends_;
};

// Draws a small trend of weekly means into the rectangle: the line only, on 0 to 10.
void PaintSparkline(class QPainter& painter, const QRectF& rect, const KindTrend& trend,
                    int64_t firstDay, int64_t lastDay);

}  // namespace results::qt
