# A user on a system of another language: each case runs in an environment
# made under its locale (prefix and wineserver started with that LANG).
# The caption read from outside while the program is used, the window
# menu's 关闭(C), and Chinese drawn with glyphs rather than empty boxes.
foreach(locale zh_CN en_US)
  if(locale STREQUAL zh_CN)
    set(environment shared)
  else()
    set(environment ${locale})
  endif()
  pelvrin_e2e_case_in(${environment} locale.captions.${locale} locale-captions
    $<TARGET_FILE:pelvrin>)
  pelvrin_e2e_case_in(${environment} locale.system-menu-keys.${locale} locale-system-menu
    $<TARGET_FILE:pelvrin> -- keys)
  pelvrin_e2e_case_in(${environment} locale.system-menu-icon.${locale} locale-system-menu
    $<TARGET_FILE:pelvrin> -- icon)
  pelvrin_e2e_case_in(${environment} locale.glyphs.${locale} locale-glyphs
    $<TARGET_FILE:pelvrin> --screenshots ${E2E_SCREENSHOT_DIR}/${locale})
endforeach()
