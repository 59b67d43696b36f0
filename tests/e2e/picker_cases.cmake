# The crosshair picker, driven with the mouse: picks onto a window of the
# driver's own, the clicks that follow, the picker's look during a drag,
# the disabled picker, and a run of quick drags (scripts/drag-memory runs
# a long one and reports the program's memory).
pelvrin_e2e_case(picker.pick-target.zh_CN pick-target $<TARGET_FILE:pelvrin>)
pelvrin_e2e_case_in(en_US picker.pick-target.en_US pick-target $<TARGET_FILE:pelvrin>)
pelvrin_e2e_case(picker.disabled picker-disabled $<TARGET_FILE:pelvrin>)
pelvrin_e2e_case(picker.mid-drag picker-mid-drag $<TARGET_FILE:pelvrin>
  --screenshots ${E2E_SCREENSHOT_DIR})
pelvrin_e2e_case(picker.edges pick-edges $<TARGET_FILE:pelvrin>)
pelvrin_e2e_case(picker.drag-loop drag-loop $<TARGET_FILE:pelvrin> -- 100)

# At 144 DPI, in an environment of its own (the shared one stays at 96).
pelvrin_e2e_dpi_case(picker.pick-dpi144 144 pick-dpi144 $<TARGET_FILE:pelvrin>)

# Clicks on the crosshair, the disabled picker, a drag cut short and a new
# pick while clicking runs (driver/picker_click_cases.cpp).
pelvrin_e2e_case(picker.clicks picker-clicks $<TARGET_FILE:pelvrin>)
pelvrin_e2e_case(picker.disabled-posted picker-disabled-posted $<TARGET_FILE:pelvrin>)
pelvrin_e2e_case(picker.capture-lost picker-capture-lost $<TARGET_FILE:pelvrin>)
pelvrin_e2e_case(picker.repick-while-clicking repick-while-clicking $<TARGET_FILE:pelvrin>)
