#include "click_checks.h"

#include "framework.h"

namespace e2e {

std::size_t releases_at(const TargetWindow& target, std::uint32_t point) {
  std::size_t n = 0;
  for (const MouseMessage& m : target.messages())
    if (m.message == WM_LBUTTONUP && static_cast<std::uint32_t>(m.lparam) == point) ++n;
  return n;
}

bool check_clicks_arrive(const TargetWindow& target, std::size_t at_least, DWORD timeout_ms,
                         const std::string& where) {
  const bool arrived =
      wait_until(timeout_ms, [&] { return target.releases().size() >= at_least; });
  return check(arrived, format("clicks arrive at %s: %zu (%zu wanted)", where.c_str(),
                               target.releases().size(), at_least));
}

bool check_releases(const TargetWindow& target, std::size_t at_least, const std::string& where) {
  return check_clicks_arrive(target, at_least, 5000, where);
}

namespace {

std::string describe_messages(const std::vector<MouseMessage>& ms, std::size_t first,
                              std::size_t n) {
  std::string out;
  for (std::size_t i = first; i < ms.size() && i < first + n; ++i)
    out += format(" [%zu: %s %llu 0x%08lX]", i, message_name(ms[i].message).c_str(),
                  static_cast<unsigned long long>(ms[i].wparam),
                  static_cast<unsigned long>(static_cast<std::uint32_t>(ms[i].lparam)));
  return out.empty() ? " nothing" : out;
}

}  // namespace

std::vector<std::size_t> check_click_sequence(const std::vector<MouseMessage>& ms,
                                              const std::vector<std::uint32_t>& points,
                                              const std::string& where, unsigned cuts) {
  static const struct {
    UINT message;
    WPARAM wparam;
  } kClick[3] = {{WM_MOUSEMOVE, 2}, {WM_LBUTTONDOWN, 1}, {WM_LBUTTONUP, 0}};
  std::vector<std::size_t> counts(points.size(), 0);
  std::size_t i = 0;
  // The tail of a click whose first messages were cleared away.
  if (cuts & kCutAtStart)
    while (i < ms.size() && i < 2 && ms[i].message != WM_MOUSEMOVE) ++i;
  std::size_t at = 0;  // index into points
  for (; i < ms.size(); i += 3) {
    const std::size_t n = ms.size() - i < 3 ? ms.size() - i : 3;
    if (n < 3 && !(cuts & kCutAtEnd)) {
      check(false, format("%s: the messages end inside a click:%s", where.c_str(),
                          describe_messages(ms, i, 3).c_str()));
      return counts;
    }
    const auto p = static_cast<std::uint32_t>(ms[i].lparam);
    while (at < points.size() && points[at] != p) ++at;
    bool whole = at < points.size();
    for (std::size_t k = 0; k < n && whole; ++k)
      whole = ms[i + k].message == kClick[k].message && ms[i + k].wparam == kClick[k].wparam &&
              static_cast<std::uint32_t>(ms[i + k].lparam) == p;
    if (!whole) {
      check(false, format("%s: message %zu on is not a whole click at the expected points:%s",
                          where.c_str(), i, describe_messages(ms, i > 3 ? i - 3 : 0, 9).c_str()));
      return counts;
    }
    if (n == 3) ++counts[at];
  }
  std::string summary;
  for (std::size_t k = 0; k < points.size(); ++k)
    summary += format(" %zu at 0x%08lX;", counts[k], static_cast<unsigned long>(points[k]));
  check(true, format("%s: %zu messages, whole clicks (move 2, down 1, up 0) in order:%s",
                     where.c_str(), ms.size(), summary.c_str()));
  return counts;
}

void stop_and_check_quiet(const ProgramWindow& app, const TargetWindow& target) {
  check(app.press_and_wait_status(VK_F11, kStatusStopped),
        "F11: the status reads 自动点击已经停止");
  // Everything posted before the stop is in the driver's queue by now.
  pump_for(300);
  const std::size_t after_stop = target.received();
  pump_for(1000);
  check_equal(static_cast<long long>(target.received()), static_cast<long long>(after_stop),
              "mouse messages at the target once F11 was handled, and 1 s later");
}

}  // namespace e2e
