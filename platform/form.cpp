// SPDX-License-Identifier: MIT
#include "platform/form.h"

#include <xcb/xcb.h>

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/application.h"
#include "platform/button.h"
#include "platform/widgets.h"

FormWidget::FormWidget(TForm* owner) : QWidget(nullptr), owner(owner) {}

bool FormWidget::focusNextPrevChild(bool next) {
  owner->SelectNext(next);
  return true;
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != windowHandle()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      QWidget* target = childAt(at);
      auto* button = dynamic_cast<TButton*>(TControl::FromWidget(target));
      if (button && button->ClicksHeldOff()) droppingPress_ = true;
      return droppingPress_;
    }
    case QEvent::MouseButtonRelease: {
      const bool dropped = droppingPress_;
      droppingPress_ = false;
      return dropped;
    }
    default:
      return false;
  }
}

void FormWidget::keyPressEvent(QKeyEvent* event) {
  const std::optional<char32_t> key = KeyCharacter(*event);
  if (!owner->OnKeyPress || !key || event->isAutoRepeat()) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  Dispatch([this, key] { owner->OnKeyPress(*key); });
}

void FormWidget::closeEvent(QCloseEvent* event) {
  // A handler waiting for the folder's lock is still in the middle of its work.
  if (IsWaitingInHandler()) {
    event->ignore();
    return;
  }
  Dispatch(owner->OnClose);
  event->accept();
  if (onClosed) onClosed();
}

void FormWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Once for each native window the widget gets (a change of its flags makes a new one).
  if (QWindow* window = windowHandle()) window->installEventFilter(this);
  // The native window exists by now but is not on screen yet.
  if (!paintsBackground) ApplyShape();
  if (!shownOnce) {
    shownOnce = true;
    owner->FirstShow();
  }
}

void FormWidget::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!paintsBackground) {
    if (QWindow* window = windowHandle()) window->setMouseGrabEnabled(false);
  }
}

void FormWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    Dispatch(owner->OnActivate);
    if (!paintsBackground) {
      // What the activation drew is the window's shape from its first frame on.
      if (shapePending_) ApplyShape();
      HoldPointer(50);
    }
  }
}

void FormWidget::ScheduleShape() {
  if (paintsBackground || shapePending_) return;
  shapePending_ = true;
  QTimer::singleShot(0, this, [this] {
    if (shapePending_) ApplyShape();
  });
}

void FormWidget::ApplyShape() {
  shapePending_ = false;
  // The shape is the native window's alone: the widgets still see the whole rectangle, so a
  // click on a left-out pixel still finds the control under it.
  QWindow* window = windowHandle();
  if (!window) return;  // shaped when it is shown
  if (paintsBackground) {
    if (!window->mask().isEmpty()) window->setMask(QRegion());
    return;
  }
  QRegion shape;
  for (QObject* child : children()) {
    auto* control = dynamic_cast<QWidget*>(child);
    if (!control || control->isWindow() || control->isHidden()) continue;
    if (auto* image = dynamic_cast<ImageWidget*>(control))
      shape += image->PaintedRegion().translated(image->pos());
    else
      shape += control->geometry();
  }
  shape &= rect();
  // An empty mask is no mask at all, which would show the whole unpainted window: one corner
  // pixel stands in for nothing.
  if (shape.isEmpty()) shape = QRegion(0, 0, 1, 1);
  if (shape != window->mask()) window->setMask(shape);
}

void FormWidget::HoldPointer(int triesLeft) {
  if (paintsBackground || !isVisible()) return;
  QWindow* window = windowHandle();
  if (window && window->setMouseGrabEnabled(true)) return;
  if (triesLeft > 0)
    QTimer::singleShot(100, this, [this, triesLeft] { HoldPointer(triesLeft - 1); });
}

TForm::TForm() : TWinControl(new FormWidget(this)) {
  DisownWidget();
  Widget()->setAttribute(Qt::WA_DeleteOnClose, false);
  QFont font(QtFamily(kUiFace));
  Widget()->setFont(font);
  SetVisible(false);
}

TForm::~TForm() {
  delete Widget();
}

void TForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  Widget()->setWindowTitle(ToQt(windowTitle_.empty() ? caption : windowTitle_));
}

void TForm::SetWindowTitle(const std::string& title) {
  windowTitle_ = title;
  Widget()->setWindowTitle(ToQt(title));
}

namespace {
xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name),
      nullptr);
  const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(reply);
  return found;
}
}  // namespace

void TForm::SetPartOf(TForm& owner) {
  partOf_ = &owner;
  QWidget* w = Widget();
  w->winId();  // the native window, so that its properties can be set before it is mapped
  QWindow* window = w->windowHandle();
  QWindow* ownerWindow = owner.Widget()->windowHandle();
  if (window && ownerWindow) window->setTransientParent(ownerWindow);
  // On X11 the states are set on the window before it is first mapped; the toolkit adds its own
  // states to them then rather than replacing them.
  xcb_connection_t* connection = X11Connection();
  if (!connection) return;
  const xcb_atom_t states[] = {Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                               Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(w->winId()),
                      Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2, states);
  xcb_flush(connection);
}

void TForm::MarkTransientForOwner() {
  xcb_connection_t* connection = X11Connection();
  QWidget* ownerWidget = partOf_ ? partOf_->Widget() : nullptr;
  if (!connection || !ownerWidget || !ownerWidget->windowHandle()) return;
  // The owner's own X window, as a window manager sees it (at any scale).
  const auto owner = static_cast<xcb_window_t>(ownerWidget->winId());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                      static_cast<xcb_window_t>(Widget()->winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                      XCB_ATOM_WINDOW, 32, 1, &owner);
  xcb_flush(connection);
}

void TForm::SetFixedClientSize(int width, int height) {
  // A window on screen keeps its place; only its size changes.
  if (Widget()->isVisible())
    SetBounds(Widget()->geometry().x(), Widget()->geometry().y(), width, height);
  else
    SetBounds(Left(), Top(), width, height);
  Widget()->setFixedSize(static_cast<int>(std::lround(width * shownScale_)),
                         static_cast<int>(std::lround(height * shownScale_)));
  if (!Widget()->windowFlags().testFlag(Qt::FramelessWindowHint)) {
    // Title bar with the system menu, minimise and close, and no maximise box.
    Widget()->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                             Qt::WindowCloseButtonHint);
  }
}

void TForm::SetBorderless(bool borderless) {
  if (borderless) Widget()->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
}

void TForm::SetPaintsBackground(bool paints) {
  auto* w = static_cast<FormWidget*>(Widget());
  w->paintsBackground = paints;
  // Where a compositor blends windows, the unpainted pixels are see-through as well.
  w->setAttribute(Qt::WA_TranslucentBackground, !paints);
  if (!paints) w->setAutoFillBackground(false);
  w->ApplyShape();
}

void TForm::SetColor(int red, int green, int blue) {
  QPalette palette = Widget()->palette();
  palette.setColor(QPalette::Window, QColor(red, green, blue));
  Widget()->setPalette(palette);
  Widget()->setAutoFillBackground(true);
}

namespace {
void PlaceAgain(TWinControl& container) {
  for (TControl* child : container.Controls()) {
    child->SetBounds(child->Left(), child->Top(), child->Width(), child->Height());
    if (auto* inner = dynamic_cast<TWinControl*>(child)) PlaceAgain(*inner);
  }
}
}  // namespace

bool TForm::ShrinkToFit() {
  QWidget* owner = partOf_ ? partOf_->Widget() : nullptr;
  QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  if (!screen || Width() <= 0 || Height() <= 0) return false;
  const QRect area = screen->availableGeometry();
  const double fit = std::min(static_cast<double>(area.width()) / Width(),
                              static_cast<double>(area.height()) / Height());
  if (fit >= 1.0 && shownScale_ == 1.0) return false;
  // Whole logical pixels along the longer side, so that a square stays square and its picture
  // has whole device pixels.
  const int longer = std::max(Width(), Height());
  shownScale_ = fit >= 1.0 ? 1.0 : std::floor(longer * fit) / longer;
  SetFixedClientSize(Width(), Height());
  PlaceAgain(*this);
  if (shownScale_ == 1.0) return false;
  const QSize size = Widget()->size();
  const QPoint centre = owner ? owner->frameGeometry().center() : area.center();
  const int x = std::clamp(centre.x() - size.width() / 2, area.left(),
                           std::max(area.left(), area.right() + 1 - size.width()));
  const int y = std::clamp(centre.y() - size.height() / 2, area.top(),
                           std::max(area.top(), area.bottom() + 1 - size.height()));
  Widget()->move(x, y);
  return true;
}

void TForm::Show() {
  QWidget* w = Widget();
  if (shrinksToFit_ && ShrinkToFit()) {
    // Placed over the window it is a part of.
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
  }
  SetVisible(true);
  w->show();
  // The toolkit has just mapped the window, deleting WM_TRANSIENT_FOR as it did so; the window
  // manager reads the property again when it changes.
  if (partOf_) MarkTransientForOwner();
  w->activateWindow();
}

void TForm::ShowModal() {
  auto* w = static_cast<FormWidget*>(Widget());
  w->setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  w->onClosed = [&loop] { loop.quit(); };
  Show();
  loop.exec();
  w->onClosed = nullptr;
  SetVisible(false);
}

void TForm::Close() {
  Widget()->close();
  SetVisible(false);
}

TControl* TForm::ActiveControl() const {
  return TControl::FromWidget(Widget()->focusWidget());
}

namespace {
void AppendTabOrder(const TWinControl* container, std::vector<TControl*>& list) {
  for (TControl* child : container->TabList()) {
    list.push_back(child);
    if (auto* inner = dynamic_cast<TWinControl*>(child)) AppendTabOrder(inner, list);
  }
}
}  // namespace

TControl* TForm::FindNextControl(TControl* start, bool forward, bool checkTabStop) const {
  std::vector<TControl*> list;
  AppendTabOrder(this, list);
  if (list.empty()) return nullptr;
  const int count = static_cast<int>(list.size());
  int startIndex = -1;
  for (int i = 0; i < count; ++i) {
    if (list[i] == start) startIndex = i;
  }
  if (startIndex < 0) startIndex = forward ? count - 1 : 0;
  int i = startIndex;
  do {
    i = forward ? (i + 1) % count : (i + count - 1) % count;
    TControl* c = list[i];
    if (c->CanFocus() && (!checkTabStop || c->TabStop)) return c;
  } while (i != startIndex);
  return nullptr;
}

void TForm::SelectFirst() {
  TControl* c = FindNextControl(nullptr, true, true);
  if (!c) c = FindNextControl(nullptr, true, false);
  if (c) c->SetFocus();
}

void TForm::SelectNext(bool forward) {
  TControl* c = FindNextControl(ActiveControl(), forward, true);
  if (c) c->SetFocus();
}

void TForm::FirstShow() {
  TControl* active = ActiveControl();
  if (!active || active == this || !active->CanFocus()) SelectFirst();
}
