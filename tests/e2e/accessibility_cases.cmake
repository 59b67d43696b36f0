# Screen readers: the drawn controls read through Active Accessibility from
# the driver's process, the link's default action and keys, and the status
# announced by events that an out-of-context hook receives.
pelvrin_e2e_case(accessible.drawn-controls accessible-drawn-controls $<TARGET_FILE:pelvrin>)
pelvrin_e2e_case(accessible.status-announced accessible-status-announced $<TARGET_FILE:pelvrin>)
pelvrin_e2e_case(accessible.link-keyboard link-keyboard $<TARGET_FILE:pelvrin>
  --screenshots ${E2E_SCREENSHOT_DIR})
# The link's focus rectangle where the window is laid out at twice the size.
pelvrin_e2e_dpi_case(accessible.link-keyboard-192 192 link-keyboard $<TARGET_FILE:pelvrin>
  --lang zh_CN.UTF-8 --screenshots ${E2E_SCREENSHOT_DIR}/192)
pelvrin_e2e_case(accessible.system-controls accessible-system-controls $<TARGET_FILE:pelvrin>)
