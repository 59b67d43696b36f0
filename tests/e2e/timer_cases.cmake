# The timers' rhythm: clicks through a modal loop of the system (the window
# moved by its caption) and one at a time again after it.
pelvrin_e2e_case(timers.clicks-while-moving clicks-while-moving $<TARGET_FILE:pelvrin>)
