# The timers through a modal loop of the system: clicks keep coming while
# the window is moved by its caption, and go on after it.
pelvrin_e2e_case(timers.clicks-while-moving clicks-while-moving $<TARGET_FILE:pelvrin>)
