# The keyboard: Tab and Shift+Tab through the tab-stop controls, Space on
# the check box, the arrow keys on the slider, the hotkeys and Esc, all
# with real key presses; and a second Pelvrin, whose hotkeys are taken.
pelvrin_e2e_case(keyboard.navigation keyboard $<TARGET_FILE:pelvrin>)
pelvrin_e2e_case(keyboard.hotkeys-taken-by-second-instance hotkeys-taken-by-second-instance
  $<TARGET_FILE:pelvrin>)
