// SPDX-License-Identifier: MIT
// Work done away from the window's thread: its answer runs on the window's thread, only the
// latest request's answer runs, and none runs once the runner is gone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>

#include "platform/application.h"
#include "platform/background.h"
#include "platform/errors.h"
#include "tests/support/fake_services.h"

namespace {

TEST(BackgroundRunner, TheWorkRunsElsewhereAndItsAnswerOnTheWindowsThread) {
  BackgroundRunner runner;
  QThread* workedOn = nullptr;
  QThread* answeredOn = nullptr;
  runner.Run([&]() -> BackgroundRunner::Answer {
    workedOn = QThread::currentThread();
    return [&] { answeredOn = QThread::currentThread(); };
  });
  runner.WaitUntilIdle();
  EXPECT_NE(workedOn, nullptr);
  EXPECT_NE(workedOn, QCoreApplication::instance()->thread());
  EXPECT_EQ(answeredOn, QCoreApplication::instance()->thread());
}

TEST(BackgroundRunner, OnlyTheLatestRequestIsAnswered) {
  BackgroundRunner runner;
  std::atomic<bool> release{false};
  std::vector<int> answers;
  // The first request is under way while two more come: the second is replaced by the third
  // before it begins, and the first's answer comes too late.
  runner.Run([&]() -> BackgroundRunner::Answer {
    while (!release)
      QThread::msleep(1);
    return [&] { answers.push_back(1); };
  });
  runner.Run([&]() -> BackgroundRunner::Answer { return [&] { answers.push_back(2); }; });
  runner.Run([&]() -> BackgroundRunner::Answer { return [&] { answers.push_back(3); }; });
  release = true;
  runner.WaitUntilIdle();
  QCoreApplication::processEvents();
  EXPECT_EQ(answers, std::vector<int>{3});
  // Cancelled: no answer at all.
  runner.Run([&]() -> BackgroundRunner::Answer { return [&] { answers.push_back(4); }; });
  runner.Cancel();
  runner.WaitUntilIdle();
  QCoreApplication::processEvents();
  EXPECT_EQ(answers, std::vector<int>{3});
}

TEST(BackgroundRunner, NoAnswerReachesWhatWasTakenApart) {
  bool answered = false;
  {
    BackgroundRunner runner;
    runner.Run([&]() -> BackgroundRunner::Answer { return [&] { answered = true; }; });
    // Long enough for the work to be done and its answer posted.
    QThread::msleep(50);
  }
  QCoreApplication::processEvents();
  EXPECT_FALSE(answered);
}

TEST(BackgroundRunner, AFailureOfTheWorkShowsInTheErrorBox) {
  FakeServices services;
  SetServices(&services);
  {
    BackgroundRunner runner;
    runner.Run([]() -> BackgroundRunner::Answer { throw EFOpenError("/x/y"); });
    runner.WaitUntilIdle();
  }
  SetServices(nullptr);
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_NE(services.errors[0].text.find("/x/y"), std::string::npos);
}

}  // namespace
