// SPDX-License-Identifier: MIT
#include "platform/memo.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include "platform/application.h"
#include "platform/services.h"
#include "platform/textfile.h"
#include "platform/widgets.h"

namespace {
QPlainTextEdit* EditorOf(const TControl* c) {
  return static_cast<QPlainTextEdit*>(c->Widget());
}

}  // namespace

// Fills the widget when it comes on screen.
class TMemo::Sync : public QObject {
 public:
  // Parented to the editor, so Qt deletes the filter together with the widget.
  explicit Sync(TMemo* owner) : QObject(owner->Widget()), owner_(owner) {}
  bool eventFilter(QObject*, QEvent* event) override {
    // The fill put off while the box was hidden happens on the Show event. Returning false lets
    // the editor handle Show as usual.
    if (event->type() == QEvent::Show && owner_->widgetStale_) owner_->PushToWidget();
    return false;
  }

 private:
  TMemo* owner_;
};

TMemo::TMemo() : TControl([] { return new QPlainTextEdit; }) {
  TabStop = true;
  // Every change made through Lines() lands in LinesChanged.
  lines_.OnChanged = [this] { LinesChanged(); };
}

void TMemo::WidgetMade() {
  auto* editor = static_cast<QPlainTextEdit*>(MadeWidget());
  // Tab moves the focus instead of inserting a tab, so the box keeps its place in the tab order.
  editor->setTabChangesFocus(true);
  editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  editor->setFocusPolicy(Qt::StrongFocus);
  sync_ = new Sync(this);
  editor->installEventFilter(sync_);
  // Text set by PushToWidget is screened out by pushing_, so only the user's edits mark the
  // widget.
  QObject::connect(editor, &QPlainTextEdit::textChanged, [this] {
    if (!pushing_) widgetEdited_ = true;
  });
  // A new widget is empty: the lines go in when it shows.
  widgetStale_ = lines_.Count() > 0;
}

bool TMemo::OnScreen() const {
  return MadeWidget() && MadeWidget()->isVisible();
}

TMemo::~TMemo() {
  // Cleared first, so no later change to lines_ calls back into this memo.
  lines_.OnChanged = nullptr;
}

TStrings& TMemo::Lines() {
  // Typing since the last read is copied back first, so the caller sees and edits what the box
  // shows.
  PullFromWidget();
  return lines_;
}

std::string TMemo::Text() {
  PullFromWidget();
  if (lines_.Count() == 0) return "";
  std::string text;
  for (int i = 0; i < lines_.Count(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines_[i];
  }
  if (endsWithBreak_) text += "\r\n";
  return text;
}

void TMemo::SetText(const std::string& text) {
  widgetEdited_ = false;
  // The callback is off during the load, so LinesChanged does not force a final break or move the
  // caret to the end.
  lines_.OnChanged = nullptr;
  lines_.SetText(text);
  lines_.OnChanged = [this] { LinesChanged(); };
  // An empty text counts as ending in a break. "a\r\nb" does not, so Text() gives it back without
  // a final CR LF.
  endsWithBreak_ = text.empty() || text.back() == '\n' || text.back() == '\r';
  caretToEnd_ = false;
  widgetStale_ = true;
  // A hidden box is filled later, on the Show event seen by Sync.
  if (OnScreen()) PushToWidget();
}

void TMemo::LinesChanged() {
  widgetEdited_ = false;
  endsWithBreak_ = true;
  caretToEnd_ = true;
  widgetStale_ = true;
  if (OnScreen()) PushToWidget();
}

void TMemo::PullFromWidget() {
  if (!widgetEdited_) return;
  widgetEdited_ = false;
  std::string text = FromQt(EditorOf(this)->toPlainText());
  lines_.OnChanged = nullptr;
  lines_.Assign(SplitLines(text));
  lines_.OnChanged = [this] { LinesChanged(); };
  // Only a line feed is checked: the widget's plain text separates lines with line feeds alone.
  endsWithBreak_ = text.empty() || text.back() == '\n';
}

void TMemo::PushToWidget() {
  std::string text;
  for (int i = 0; i < lines_.Count(); ++i) {
    if (i > 0) text += '\n';
    text += lines_[i];
  }
  // An empty list gives an empty text even when endsWithBreak_ is set.
  if (endsWithBreak_ && lines_.Count() > 0) text += '\n';
  QPlainTextEdit* editor = EditorOf(this);
  pushing_ = true;
  editor->setPlainText(ToQt(text));
  pushing_ = false;
  widgetStale_ = false;
  QTextCursor cursor = editor->textCursor();
  cursor.movePosition(caretToEnd_ ? QTextCursor::End : QTextCursor::Start);
  editor->setTextCursor(cursor);
  editor->ensureCursorVisible();
}

void TMemo::PasteFromClipboard() {
  std::string clip = CurrentServices().ClipboardText();
  if (clip.empty()) return;
  PullFromWidget();
  // The editor must hold the current lines before the insertion, or the next fill would overwrite
  // the pasted text.
  if (widgetStale_) PushToWidget();
  // The box shows lines with plain line feeds; any CR LF or lone CR of the clipboard is one.
  EditorOf(this)->insertPlainText(ToQt(WithLineBreaks(clip, "\n")));
  // The non-empty insertion fired textChanged, so this reads the pasted text into lines_ at once.
  PullFromWidget();
}
