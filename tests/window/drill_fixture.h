// SPDX-License-Identifier: MIT
#pragma once

#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "tests/window/form_fixture.h"

// The main window on screen, with a fake clock, driven as a child would drive it: a name, a
// kind, the start button and answers typed into the field.
class DrillTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    SetClock(2012, 4, 9, 9, 5, 7);
    qApp->installEventFilter(&rewardCloser);
  }
  void TearDown() override {
    qApp->removeEventFilter(&rewardCloser);
    FormTest::TearDown();
  }

  // The child who got every answer right clicks the reward window away as soon as it shows.
  // Its showing, and each page of the main window coming on show, are noted among the services'
  // events ("reward", "page work"), so that a test can tell what came in which order.
  class RewardCloser : public QObject {
   public:
    explicit RewardCloser(FakeServices& services) : services_(services) {}
    int shown = 0;
    bool eventFilter(QObject* object, QEvent* event) override {
      auto* widget = qobject_cast<QWidget*>(object);
      if (event->type() != QEvent::Show || !widget) return false;
      if (auto* page = dynamic_cast<TPage*>(TControl::FromWidget(widget))) {
        services_.events.push_back("page " + page->Caption());
      }
      if (widget->isWindow() && (widget->windowFlags() & Qt::FramelessWindowHint)) {
        ++shown;
        services_.events.emplace_back("reward");
        QTimer::singleShot(0, widget, [widget] {
          QWidget* target = widget->childAt(widget->rect().center());
          QTest::mouseClick(target ? target : widget, Qt::LeftButton);
        });
      }
      return false;
    }

   private:
    FakeServices& services_;
  };
  RewardCloser rewardCloser{services};

  void SetClock(int year, int month, int day, int hour, int minute, int second) {
    services.now = {year, month, day, hour, minute, second, 0};
  }

  // Types the name, picks the kind and presses the start button.
  void Start(const std::string& name, TRadioGroup& group, int item) {
    form->ComboBox1.SetText(name);
    group.SetItemIndex(item);
    form->Button2.SetFocus();
    QTest::keyClick(form->Button2.Widget(), Qt::Key_Return);
  }

  // Types the text into the field with real key events, then Enter.
  void Type(const std::string& text) {
    QTest::keyClicks(form->Edit1.Widget(), QString::fromStdString(text));
  }
  void Answer(const std::string& text) {
    Type(text);
    QTest::keyClick(form->Edit1.Widget(), Qt::Key_Return);
  }
  void AnswerRight() { Answer(std::to_string(vars.Current.Answer)); }
  void AnswerWrong() { Answer(std::to_string(vars.Current.Answer + 1)); }
  // The child has seen the right answer after a wrong one in a review, and presses Enter.
  void MoveOn() { QTest::keyClick(form->Edit1.Widget(), Qt::Key_Return); }
  // A wrong answer in a review, then Enter once its right answer shows.
  void AnswerWrongAndMoveOn() {
    AnswerWrong();
    MoveOn();
  }

  // One whole drill: started at the clock's time, ended at (hour, minute, second) of the same
  // clock day; the questions numbered in wrong are answered wrongly, the others rightly.
  void Drill(const std::string& name, TRadioGroup& group, int item, int endHour, int endMinute,
             int endSecond, const std::set<int>& wrong = {}) {
    Start(name, group, item);
    for (int q = 1; q <= 10; ++q) {
      if (q == 10) {
        services.now.Hour = endHour;
        services.now.Minute = endMinute;
        services.now.Second = endSecond;
      }
      if (wrong.count(q)) {
        AnswerWrong();
      } else {
        AnswerRight();
      }
    }
  }

  // Makes the question on show this one, as if the kind's generator had drawn it.
  void Pose(const std::string& question, int answer) {
    vars.Current = {question, answer};
    form->Panel4.SetCaption(question + "=");
  }

  // The files in the program folder, but for the lock file that copies of the program share.
  std::vector<std::string> ProgramFiles() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      const std::string name = entry.path().filename().string();
      if (name != FolderLock::kLockFileName) files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  // Whether the strip's cell n holds any pixel other than the background's.
  bool Drawn(int n) {
    TCanvas& canvas = form->Image1.Canvas();
    const int left = vars.StripLeft + (n - 1) * vars.CellSize;
    for (int y = vars.StripTop; y < vars.StripTop + vars.CellSize; ++y) {
      for (int x = left; x < left + vars.CellSize; ++x) {
        if (!(canvas.Pixel(x, y) == ButtonFace())) return true;
      }
    }
    return false;
  }
  // Whether the strip's cell n holds a red mark.
  bool Marked(int n) {
    TCanvas& canvas = form->Image1.Canvas();
    const int left = vars.StripLeft + (n - 1) * vars.CellSize;
    for (int y = vars.StripTop; y < vars.StripTop + vars.CellSize; ++y) {
      for (int x = left; x < left + vars.CellSize; ++x) {
        if (canvas.Pixel(x, y) == TColor{255, 0, 0}) return true;
      }
    }
    return false;
  }

  // A file of the program folder decoded, for comparing with an expected text.
  std::string ReadText(const std::string& name) const { return DecodeCp932(folder.Read(name)); }
};
