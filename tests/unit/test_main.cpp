// The unit test program's main: GoogleTest and GoogleMock, with a time limit
// on each test. GoogleTest has none of its own, so a test that never ends (a
// loop whose exit condition a fault broke, a wait for an event that never
// comes) would hold the whole run until something outside killed it, without
// saying which test it was. Past the limit the program names the test and
// ends with a failure.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Every test here takes well under a second, under Wine and the sanitizers
// too; a minute is a hang.
constexpr std::chrono::seconds kTimeLimit{60};

// Watches the running test from a thread of its own.
class TimeLimit : public ::testing::EmptyTestEventListener {
 public:
  explicit TimeLimit(std::chrono::seconds limit) : limit_(limit), watcher_([this] { watch(); }) {}

  ~TimeLimit() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      finished_ = true;
    }
    changed_.notify_one();
    watcher_.join();
  }

  TimeLimit(const TimeLimit&) = delete;
  TimeLimit& operator=(const TimeLimit&) = delete;

 private:
  using Clock = std::chrono::steady_clock;

  void OnTestStart(const ::testing::TestInfo& test) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      running_ = std::string(test.test_suite_name()) + "." + test.name();
      deadline_ = Clock::now() + limit_;
    }
    changed_.notify_one();
  }

  void OnTestEnd(const ::testing::TestInfo&) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      running_.clear();
    }
    changed_.notify_one();
  }

  void watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!finished_) {
      if (running_.empty()) {
        changed_.wait(lock);
      } else if (changed_.wait_until(lock, deadline_) == std::cv_status::timeout &&
                 !running_.empty() && Clock::now() >= deadline_) {
        std::fflush(stdout);
        std::fprintf(stderr, "\n[  TIMEOUT ] %s still running after %d s: stopping the tests\n",
                     running_.c_str(), static_cast<int>(limit_.count()));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
      }
    }
  }

  const std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool finished_ = false;
  std::string running_;  // empty between tests
  Clock::time_point deadline_;
  std::thread watcher_;  // last: starts once the members it reads exist
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleMock(&argc, argv);
  TimeLimit time_limit(kTimeLimit);
  ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
  listeners.Append(&time_limit);
  const int result = RUN_ALL_TESTS();
  listeners.Release(&time_limit);
  return result;
}
