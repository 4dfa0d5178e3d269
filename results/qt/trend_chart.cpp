// SPDX-License-Identifier: MIT
#include "results/qt/trend_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace results::qt {
namespace {

// The mean of a week, on 0 to 10.
double MeanOf(const Week& week) {
  return week.drills > 0 ? static_cast<double>(week.totalRight) / week.drills : 0.0;
}

// A week's point: across at its Monday, up by its mean on 0 to 10 over the rectangle's height
// (a QRect or a QRectF, each with its own bottom edge).
template <typename Rect, typename XOfDay>
QPointF PointOf(const Week& week, const Rect& rect, const XOfDay& xOfDay) {
  return QPointF(xOfDay(DayNumber(week.monday)),
                 rect.bottom() - rect.height() * MeanOf(week) / 10.0);
}

// The line through a kind's weeks.
template <typename Rect, typename XOfDay>
QPainterPath WeekLine(const KindTrend& trend, const Rect& rect, const XOfDay& xOfDay) {
  QPainterPath path;
  for (size_t i = 0; i < trend.weeks.size(); ++i) {
    const QPointF at = PointOf(trend.weeks[i], rect, xOfDay);
    if (i == 0) {
      path.moveTo(at);
    } else {
      path.lineTo(at);
    }
  }
  return path;
}

}  // namespace

QPen LinePen(size_t index, double width) {
  static const QColor colours[] = {{0, 114, 178}, {213, 94, 0},   {0, 158, 115}, {204, 121, 167},
                                   {230, 159, 0}, {86, 180, 233}, {0, 0, 0},     {140, 86, 75}};
  static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
  const size_t n = std::size(colours);
  QPen pen(colours[index % n], width);
  pen.setStyle(styles[index / n % std::size(styles)]);
  return pen;
}

TrendChart::TrendChart() {
  setMinimumHeight(200);
}

void TrendChart::SetTrends(QString title, std::vector<KindTrend> trends) {
  title_ = std::move(title);
  trends_ = std::move(trends);
  update();
}

void PaintSparkline(QPainter& painter, const QRectF& rect, const KindTrend& trend, int64_t firstDay,
                    int64_t lastDay) {
  const double span = static_cast<double>(std::max<int64_t>(lastDay - firstDay, 1));
  const auto xOf = [&](int64_t day) {
    if (lastDay == firstDay) return rect.center().x();
    return rect.left() + rect.width() * static_cast<double>(day - firstDay) / span;
  };
  const QPainterPath path = WeekLine(trend, rect, xOf);
  painter.drawPath(path);
  if (trend.weeks.size() == 1) {
    painter.drawEllipse(path.currentPosition(), 1.5, 1.5);
  }
}

void TrendChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const QFontMetrics metrics(font());
  const int line = metrics.height();
  const int legendWidth = trends_.size() > 1 ? 150 : 120;
  const int left = line + metrics.horizontalAdvance("10") + 12;
  const int right = legendWidth + metrics.horizontalAdvance("000") + line + 12;
  const QRect plot(left, line + 10, width() - left - right, height() - 3 * line - 22);
  if (plot.width() < 40 || plot.height() < 40) return;
  p.setPen(Qt::black);
  p.drawText(QPoint(plot.left(), metrics.ascent() + 4), title_);

  // Week by week: the weeks of every line, from the first to the last.
  int64_t first = 0, last = 0;
  bool any = false;
  int mostDrills = 0;
  std::vector<std::pair<int64_t, int>> drillsOfWeek;  // a week's Monday, its drills in all
  for (const KindTrend& trend : trends_) {
    for (const Week& week : trend.weeks) {
      const int64_t day = DayNumber(week.monday);
      first = any ? std::min(first, day) : day;
      last = any ? std::max(last, day) : day;
      any = true;
      auto found = std::find_if(drillsOfWeek.begin(), drillsOfWeek.end(),
                                [&](const auto& w) { return w.first == day; });
      if (found == drillsOfWeek.end()) found = drillsOfWeek.insert(drillsOfWeek.end(), {day, 0});
      found->second += week.drills;
      mostDrills = std::max(mostDrills, found->second);
    }
  }
  // The room is split into the weeks; each week's point is in the middle of its slot.
  const int64_t weeks = any ? (last - first) / 7 + 1 : 1;
  const double slot = static_cast<double>(plot.width()) / static_cast<double>(weeks);
  const auto xOfDay = [&](int64_t day) {
    return plot.left() + slot * (static_cast<double>(day - first) / 7.0 + 0.5);
  };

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
  p.translate(2, plot.center().y());
  p.rotate(-90);
  p.drawText(QRect(-plot.height() / 2, 0, plot.height(), line), Qt::AlignCenter,
             QString::fromUtf8("週の平均（正解数）"));
  p.restore();

  // The drills of each week as grey bars, on a scale of their own on the right.
  const int barsHeight = plot.height() / 3;
  if (mostDrills > 0) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 210, 210));
    for (const auto& [day, drills] : drillsOfWeek) {
      const int h = barsHeight * drills / mostDrills;
      const double x = xOfDay(day);
      p.drawRect(
          QRectF(x - std::max(slot * 0.35, 1.0), plot.bottom() - h, std::max(slot * 0.7, 2.0), h));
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

  // Month ticks: the first of each month in the span, labelled "4月" ("2013年1月" at a new
  // year and at the first tick).
  p.setPen(Qt::black);
  p.drawText(QRect(plot.left(), plot.bottom() + line + 8, plot.width(), line),
             Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf8("月（1週に1点）"));
  if (any) {
    const Date from = DateOfDay(first), to = DateOfDay(last + 6);
    int year = from.year, month = from.month;
    int lastLabelRight = -1000;
    bool firstTick = true;
    while (year < to.year || (year == to.year && month <= to.month)) {
      const int64_t day = DayNumber(Date{year, month, 1});
      const double x = plot.left() + slot * static_cast<double>(day - first) / 7.0;
      if (x >= plot.left() - 1 && x <= plot.right() + 1) {
        p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
        const QString label = (month == 1 || firstTick)
                                  ? QString::fromUtf8("%1年%2月").arg(year).arg(month)
                                  : QString::fromUtf8("%1月").arg(month);
        const int w = metrics.horizontalAdvance(label);
        const int labelLeft = static_cast<int>(x) - w / 2;
        if (labelLeft > lastLabelRight + 4) {
          p.drawText(QPoint(labelLeft, plot.bottom() + 6 + metrics.ascent()), label);
          lastLabelRight = labelLeft + w;
          firstTick = false;
        }
      }
      if (++month > 12) month = 1, ++year;
    }
  }

  // A line per kind, a dot at each week, and the legend on the right.
  p.setRenderHint(QPainter::Antialiasing);
  const int legendLeft = plot.right() + metrics.horizontalAdvance("000") + line + 12;
  int legendY = plot.top();
  for (size_t index = 0; index < trends_.size(); ++index) {
    const KindTrend& trend = trends_[index];
    const QPen pen = LinePen(index, 2);
    const QColor colour = pen.color();
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(WeekLine(trend, plot, xOfDay));
    p.setPen(QPen(colour, 2));
    p.setBrush(colour);
    for (const Week& week : trend.weeks) {
      p.drawEllipse(PointOf(week, plot, xOfDay), 2.5, 2.5);
    }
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
  if (trends_.empty()) {
    p.setPen(Qt::darkGray);
    p.drawText(plot, Qt::AlignCenter, QString::fromUtf8("この期間の記録はありません"));
  }
}

}  // namespace results::qt
