// SPDX-License-Identifier: MIT
#include "platform/qt_services.h"

#include <png.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <algorithm>
#include <chrono>
#include <climits>

#include "platform/resources.h"
#include "platform/sound_player.h"
#include "platform/widgets.h"

QtServices::QtServices() : player_(std::make_unique<SoundPlayer>()) {}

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

// The box as the desktop the program was made for shows it: an OK button with a word and no
// picture, and each line of the text on one line of its own while the screen is wide enough.
void PrepareBox(QMessageBox& box) {
  if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setIcon(QIcon());
  const QScreen* screen = box.screen();
  const int room = screen ? screen->availableGeometry().width() * 9 / 10 : 1000;
  for (QLabel* label : box.findChildren<QLabel*>()) {
    if (label->text() != box.text()) continue;
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& line : box.text().split(QChar('\n')))
      widest = std::max(widest, metrics.horizontalAdvance(line));
    if (widest < room - 100) {
      label->setWordWrap(false);
      label->setMinimumWidth(widest);
    }
  }
}

void ShowBox(QMessageBox::Icon icon, const std::string& title, const std::string& text) {
  QMessageBox box(icon, ToQt(title), MessageText(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  PrepareBox(box);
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

void QtServices::StartSound() {
  player_->Start();
}

DateTime QtServices::Now() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
}

int64_t QtServices::SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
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

namespace {
// A PNG picture decoded by libpng: the toolkit's own image reading would first open every image
// format plugin installed, several milliseconds at the first picture.
QPixmap DecodePng(const unsigned char* data, size_t size) {
  if (!data) return {};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return {};
  image.format = PNG_FORMAT_RGBA;
  QImage pixels(static_cast<int>(image.width), static_cast<int>(image.height),
                QImage::Format_RGBA8888);
  if (pixels.isNull() ||
      !png_image_finish_read(&image, nullptr, pixels.bits(),
                             static_cast<png_int_32>(pixels.bytesPerLine()), nullptr)) {
    png_image_free(&image);
    return {};
  }
  return QPixmap::fromImage(std::move(pixels));
}

QPixmap EmbeddedPng(const std::string& name) {
  const EmbeddedResource picture = EmbeddedPicture(name);
  return DecodePng(picture.data, picture.size);
}

}  // namespace

void PrepareToolkit() {
  // The program's own icon, drawn at both sizes the desktop asks for.
  QIcon icon;
  icon.addPixmap(EmbeddedPng("icon16.png"));
  icon.addPixmap(EmbeddedPng("icon48.png"));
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

std::unique_ptr<QTranslator> LoadToolkitTranslations() {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_ja"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator.get())) {
    return nullptr;
  }
  return translator;
}

void QtServices::ShowBusy(const std::string& notice) {
  if (!busy_) {
    busy_ = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
  }
  if (notice.empty() || notice_) return;
  // A note without a frame over the middle of the window it concerns, above it but taking no
  // focus, so the wait stays a wait and not a dialog to answer.
  notice_ = std::make_unique<QLabel>(QString::fromStdString(notice));
  notice_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  notice_->setAttribute(Qt::WA_ShowWithoutActivating);
  notice_->setMargin(16);
  notice_->setFrameStyle(QFrame::Box | QFrame::Plain);
  notice_->setLineWidth(2);
  QFont font = notice_->font();
  font.setPixelSize(20);
  notice_->setFont(font);
  notice_->setStyleSheet("QLabel { background: #FFFFE0; color: black; }");
  notice_->adjustSize();
  const QWidget* over = QApplication::activeWindow();
  const QRect area = over ? over->frameGeometry() : QApplication::primaryScreen()->geometry();
  notice_->move(area.center() - notice_->rect().center());
  notice_->show();
}

void QtServices::EndBusy() {
  notice_.reset();
  if (busy_) {
    busy_ = false;
    QApplication::restoreOverrideCursor();
  }
}
