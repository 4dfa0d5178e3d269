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

QString Utf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Draws a text and notes it.
void Text(QPainter& p, const QRectF& rect, int flags, const QString& text, QStringList* texts) {
  p.drawText(rect, flags, text);
  if (texts) texts->push_back(text);
}

}  // namespace

Report MakeReport(const UsageLog& log, const Summary& summary, const ChildRow& row,
                  const Period& period, QString periodText, const MissedProblems& missed) {
  Report report;
  report.name = ShownName(log.Name(row.child), 40);
  report.period = std::move(periodText);
  std::vector<KindTrend> trends = WeeklyMeans(log, row.child, period, ~0u);
  bool any = false;
  for (uint32_t i = 0; i < row.kindCount; ++i) {
    ReportRow kindRow;
    kindRow.stats = summary.kinds[row.firstKind + i];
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
    kindRow.trend.kind = kindRow.stats.kind;
    for (const MissedProblem& problem : missed.problems) {
      if (problem.kind != kindRow.stats.kind) continue;
      if (kindRow.missed.size() == kMostMissedInReport) break;
      kindRow.missed.push_back(problem);
    }
    report.rows.push_back(std::move(kindRow));
  }
  return report;
}

void PaintReport(QPagedPaintDevice& device, const Report& report, QStringList* texts) {
  QPainter p(&device);
  // Work in tenths of a millimetre on the page, whatever the device's resolution.
  const double scale = device.logicalDpiX() / 254.0;
  p.scale(scale, scale);
  const double width = device.width() / scale, height = device.height() / scale;
  const double margin = 150;
  double y = margin;
  QFont font(UiFamily());
  font.setStyleHint(QFont::SansSerif);
  const auto setSize = [&](double tenthsOfMm, bool bold = false) {
    font.setPixelSize(static_cast<int>(tenthsOfMm));
    font.setBold(bold);
    p.setFont(font);
  };

  setSize(70, true);
  Text(p, QRectF(margin, y, width - 2 * margin, 90), Qt::AlignLeft | Qt::AlignVCenter,
       report.name + QString::fromUtf8(" の成績"), texts);
  y += 100;
  setSize(42);
  Text(p, QRectF(margin, y, width - 2 * margin, 60), Qt::AlignLeft | Qt::AlignVCenter,
       QString::fromUtf8("期間 ") + report.period, texts);
  y += 90;

  // The columns of the kinds' rows, in tenths of a millimetre.
  const double kindW = 520, numW = 130, trendW = 300;
  const double columns[] = {margin,
                            margin + kindW,
                            margin + kindW + numW,
                            margin + kindW + 2 * numW,
                            margin + kindW + 3 * numW,
                            margin + kindW + 4 * numW,
                            margin + kindW + 4 * numW + trendW + 40};
  const char* const heads[] = {"出題種", "回数", "平均", "最高", "最新", "週ごとの平均"};
  setSize(36, true);
  for (size_t i = 0; i < std::size(heads); ++i) {
    // The numbers' heads end where the numbers do, clear of the next column.
    const double w = i + 1 < std::size(heads) ? columns[i + 1] - columns[i] - 20 : trendW;
    Text(p, QRectF(columns[i], y, w, 50),
         (i == 0 || i == 5 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
         QString::fromUtf8(heads[i]), texts);
  }
  y += 55;
  p.drawLine(QPointF(margin, y), QPointF(width - margin, y));
  y += 10;

  // The rows share the page; with many kinds and many missed problems each gets less room.
  size_t missedLines = 0;
  for (const ReportRow& row : report.rows)
    missedLines += row.missed.empty() ? 0 : 1;
  const double rowRoom = (height - margin - y) /
                         static_cast<double>(std::max<size_t>(report.rows.size(), 1) + missedLines);
  const double rowH = std::clamp(rowRoom, 40.0, 80.0);
  const double textSize = std::min(36.0, rowH * 0.6);
  for (const ReportRow& row : report.rows) {
    setSize(textSize);
    const KindStats& s = row.stats;
    const QString cells[] = {Utf8(KindLabel(s.kind)), QString::number(s.drills), Utf8(MeanText(s)),
                             QString::number(s.best), QString::number(s.latest)};
    for (size_t i = 0; i < std::size(cells); ++i) {
      Text(p, QRectF(columns[i], y, columns[i + 1] - columns[i] - 20, rowH),
           (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, cells[i], texts);
    }
    // The small trend: the weekly means on 0 to 10, over the report's span.
    const QRectF spark(columns[5], y + rowH * 0.15, trendW, rowH * 0.7);
    p.setPen(QPen(QColor(200, 200, 200), 2));
    p.drawLine(spark.bottomLeft(), spark.bottomRight());
    p.setPen(LinePen(0, 5));
    p.setRenderHint(QPainter::Antialiasing);
    PaintSparkline(p, spark, row.trend, report.firstDay, report.lastDay);
    p.setPen(Qt::black);
    y += rowH;
    if (!row.missed.empty()) {
      QString line = QString::fromUtf8("まちがえた問題: ");
      for (size_t i = 0; i < row.missed.size(); ++i) {
        const MissedProblem& m = row.missed[i];
        if (i > 0) line += QString::fromUtf8("　");
        line += Utf8(m.problem) + QString::fromUtf8(" (%1回)").arg(m.timesWrong);
      }
      setSize(textSize * 0.85);
      Text(p, QRectF(columns[0] + 60, y - rowH * 0.1, width - margin - columns[0] - 60, rowH * 0.9),
           Qt::AlignLeft | Qt::AlignVCenter,
           QFontMetricsF(p.font()).elidedText(line, Qt::ElideRight,
                                              width - margin - columns[0] - 60),
           texts);
      y += rowH;
    }
    p.setPen(QPen(QColor(220, 220, 220), 1));
    p.drawLine(QPointF(margin, y), QPointF(width - margin, y));
    p.setPen(Qt::black);
  }
  if (report.rows.empty()) {
    setSize(40);
    Text(p, QRectF(margin, y, width - 2 * margin, 60), Qt::AlignLeft | Qt::AlignVCenter,
         QString::fromUtf8("この期間の記録はありません"), texts);
  }
}

QByteArray ReportPdf(const Report& report, QStringList* texts) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    writer.setTitle(report.name + QString::fromUtf8(" の成績"));
    writer.setCreator(QStringLiteral("mirupa"));
    PaintReport(writer, report, texts);
  }
  return bytes;
}

}  // namespace results::qt
