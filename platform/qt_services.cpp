// SPDX-License-Identifier: MIT
#include "platform/qt_services.h"

#include <unistd.h>

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QFont>
#include <QIcon>
#include <QMediaDevices>
#include <QMessageBox>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <chrono>
#include <climits>
#include <optional>

#include "platform/wave.h"
#include "platform/widgets.h"

// One cue at a time, played from the program's own bytes through the default audio output. A
// new cue stops the one playing; none loops; with no audio output the program is silent.
struct QtServices::Player {
  std::unique_ptr<QAudioSink> sink;
  std::unique_ptr<QBuffer> buffer;

  void Stop() {
    if (sink) sink->stop();
    sink.reset();
    buffer.reset();
  }

  void Play(const unsigned char* data, size_t size) {
    Stop();
    const std::optional<WaveSound> wave = ReadWave(data, size);
    if (!wave) return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    QAudioFormat format;
    format.setSampleRate(wave->sampleRate);
    format.setChannelCount(wave->channels);
    format.setSampleFormat(wave->bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return;
    // The bytes are part of the program and never move, so the buffer reads them in place.
    buffer = std::make_unique<QBuffer>();
    buffer->setData(QByteArray::fromRawData(reinterpret_cast<const char*>(data + wave->dataOffset),
                                            static_cast<qsizetype>(wave->dataSize)));
    buffer->open(QIODevice::ReadOnly);
    sink = std::make_unique<QAudioSink>(device, format);
    QAudioSink* playing = sink.get();
    QObject::connect(playing, &QAudioSink::stateChanged, playing, [playing](QAudio::State state) {
      // At the end of the clip the output runs dry: stop it rather than wait for more.
      if (state == QAudio::IdleState) playing->stop();
    });
    sink->start(buffer.get());
  }
};

QtServices::QtServices() : player_(std::make_unique<Player>()) {}

QtServices::~QtServices() = default;

namespace {
// A CR alone starts a new line in a message. A message that quotes a whole file's worth of text
// (a settings file of garbage, say) loses the middle of the quote, so the box stays a box, shows
// at once and still ends in what the message says.
constexpr qsizetype kMessageHead = 200;
constexpr qsizetype kMessageTail = 100;

QString MessageText(const std::string& text) {
  QString s = ToQt(text);
  if (s.size() > kMessageHead + kMessageTail + 1) {
    s = s.left(kMessageHead) + QStringLiteral("…") + s.right(kMessageTail);
  }
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  return s;
}

void ShowBox(QMessageBox::Icon icon, const std::string& title, const std::string& text) {
  QMessageBox box(icon, ToQt(title), MessageText(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}
}  // namespace

void QtServices::ShowMessage(const std::string& title, const std::string& text) {
  ShowBox(QMessageBox::NoIcon, title, text);
}

void QtServices::ShowError(const std::string& title, const std::string& text) {
  ShowBox(QMessageBox::Critical, title, text);
}

void QtServices::PlayWave(const std::string&, const unsigned char* data, size_t size) {
  player_->Play(data, size);
}

DateTime QtServices::Now() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
}

uint64_t QtServices::ClockSeed() {
  auto wall = std::chrono::system_clock::now().time_since_epoch().count();
  auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
  return static_cast<uint64_t>(wall) ^ (static_cast<uint64_t>(steady) << 17);
}

std::string QtServices::ExecutablePath() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
  if (n <= 0) return {};
  return std::string(buffer, static_cast<size_t>(n));
}

std::string QtServices::ClipboardText() {
  return FromQt(QGuiApplication::clipboard()->text());
}

void PrepareToolkit() {
  // The program's own icon, drawn at both sizes the desktop asks for.
  QIcon icon;
  icon.addFile(QStringLiteral(":/picture/icon16.png"));
  icon.addFile(QStringLiteral(":/picture/icon48.png"));
  QApplication::setWindowIcon(icon);
  QFont::insertSubstitution(QString::fromUtf8(kUiFace), QStringLiteral("IPAPGothic"));
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // Message boxes and the error box speak Japanese too.
  QFont font(QtFamily(kUiFace));
  font.setPixelSize(16);
  QApplication::setFont(font);
  QPalette palette = QApplication::style()->standardPalette();
  palette.setColor(QPalette::Window, ButtonFaceColor());
  palette.setColor(QPalette::Button, ButtonFaceColor());
  palette.setColor(QPalette::WindowText, WindowTextColor());
  palette.setColor(QPalette::ButtonText, WindowTextColor());
  palette.setColor(QPalette::Dark, ButtonShadowColor());
  QApplication::setPalette(palette);
}
