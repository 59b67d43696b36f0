// Keeping the process at full speed while it clicks. When all of a
// process's windows are minimised or covered, newer systems may stop
// honouring its timer-resolution request and run it at low quality of
// service (slower cores, lower clock); a background clicker is minimised or
// covered most of the time. While a clicking timer runs, the process opts
// out of both kinds of throttling, and the opt-out ends when clicking stops
// and at exit. Systems without the call are left as they are; a system that
// refuses the timer-resolution flag still gets the execution-speed one.
#pragma once

namespace pelvrin {

// The platform's process-wide throttling switch.
class ThrottlingPlatform {
 public:
  enum Kind : unsigned {
    kExecutionSpeed = 1u << 0,
    kTimerResolution = 1u << 1,
  };
  virtual ~ThrottlingPlatform() = default;
  // Whether the system has the switch at all.
  virtual bool available() = 0;
  // Opts the process out of the throttling kinds in `kinds` (a mask of
  // Kind); 0 gives the system back its default. False when refused.
  virtual bool opt_out(unsigned kinds) = 0;
};

class ThrottlingOptOut {
 public:
  explicit ThrottlingOptOut(ThrottlingPlatform& platform) : platform_(platform) {}
  ThrottlingOptOut(const ThrottlingOptOut&) = delete;
  ThrottlingOptOut& operator=(const ThrottlingOptOut&) = delete;
  ~ThrottlingOptOut() { set_clicking(false); }

  // Whether a clicking timer runs; called on every change (and harmless
  // when nothing changed).
  void set_clicking(bool clicking);
  // The kinds the process is opted out of now.
  unsigned opted_out() const { return opted_out_; }

 private:
  ThrottlingPlatform& platform_;
  bool clicking_ = false;
  unsigned opted_out_ = 0;
};

}  // namespace pelvrin
