# Reliability: forged hotkey messages, bad background targets, hotkeys held
# by another program and garbage in the target fields must neither crash the
# program nor stop it working; and a short soak (scripts/soak runs the long
# one) whose live-handle counts must end where they started. They are the
# longest cases, so they have an environment of their own, run beside the
# shared one.
pelvrin_e2e_environment(reliability --lang zh_CN.UTF-8)
pelvrin_e2e_case_in(reliability reliability.forged-hotkey reliability-forged-hotkey $<TARGET_FILE:pelvrin>)
pelvrin_e2e_case_in(reliability reliability.bad-targets reliability-bad-targets $<TARGET_FILE:pelvrin>)
pelvrin_e2e_case_in(reliability reliability.hotkey-held.F10 reliability-hotkey-held $<TARGET_FILE:pelvrin> -- F10)
pelvrin_e2e_case_in(reliability reliability.hotkey-held.F11 reliability-hotkey-held $<TARGET_FILE:pelvrin> -- F11)
pelvrin_e2e_case_in(reliability reliability.field-garbage reliability-field-garbage $<TARGET_FILE:pelvrin>)
pelvrin_e2e_case_in(reliability reliability.soak-short reliability-soak $<TARGET_FILE:pelvrin>
  --timeout 240 -- 1 100)
# F10 held by the driver at the start and given up later becomes the
# program's (driver/hotkey_freed_cases.cpp).
pelvrin_e2e_case_in(reliability reliability.hotkey-freed hotkey-freed $<TARGET_FILE:pelvrin>)
