# Drags of the crosshair that something else interrupts, with real keys and
# mouse (driver/picker_interrupted_cases.cpp): the system menu opened and
# closed before the press, Alt+Tab, another window coming to the front and
# Esc while the button is held.
pelvrin_e2e_case(picker.after-system-menu picker-after-system-menu $<TARGET_FILE:pelvrin>)
pelvrin_e2e_case(picker.alt-tab picker-alt-tab $<TARGET_FILE:pelvrin>)
pelvrin_e2e_case(picker.window-to-front picker-window-to-front $<TARGET_FILE:pelvrin>)
pelvrin_e2e_case(picker.escape picker-escape $<TARGET_FILE:pelvrin>)
# A seeded random mix of input around the crosshair for 40 s (scripts/soak
# runs a long one); PELVRIN_E2E_SOAK_SEED replays a printed seed.
pelvrin_e2e_case_in(reliability picker.soak-short picker-soak $<TARGET_FILE:pelvrin>
  --timeout 150 -- 40)
