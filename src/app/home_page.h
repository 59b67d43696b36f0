#pragma once

#include <string_view>

namespace pelvrin {

// The project's home page, opened when the window closes and by the link.
// It is a build setting (the CMake cache variable PELVRIN_HOME_PAGE).
#ifndef PELVRIN_HOME_PAGE
#error "PELVRIN_HOME_PAGE, the home page's address, comes from the build"
#endif
inline constexpr std::string_view home_page_address = PELVRIN_HOME_PAGE;

// The site of a web address, the link's caption: what lies between "://"
// and the next "/" ("https://example.org/pelvrin/" gives "example.org").
constexpr std::string_view site_of(std::string_view address) {
  const std::size_t scheme_end = address.find("://");
  if (scheme_end != std::string_view::npos) address.remove_prefix(scheme_end + 3);
  return address.substr(0, address.find('/'));
}

inline constexpr std::string_view home_page_site = site_of(home_page_address);

}  // namespace pelvrin
