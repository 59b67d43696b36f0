# The timers through a modal loop of the system: clicks keep coming while
# the window is moved by its caption, and go on after it.
pelvrin_e2e_case(timers.clicks-while-moving clicks-while-moving $<TARGET_FILE:pelvrin>)
# Clicking among busy programs: no burst after the process was held still,
# and F11 at once under another program's slow low-level mouse hook.
pelvrin_e2e_case(timers.burst-after-stall burst-after-stall $<TARGET_FILE:pelvrin>)
pelvrin_e2e_case(timers.stop-under-slow-hook stop-under-slow-hook $<TARGET_FILE:pelvrin>)
