# Two monitors, the second at negative screen coordinates (left of the
# primary, or above it): each an environment of its own with a nested X
# server of two heads and no virtual desktop (scripts/e2e-env.sh
# --monitors), and a pick there (driver/monitor_cases.cpp).
foreach(place left above)
  pelvrin_e2e_environment(monitors-${place} --monitors ${place})
  pelvrin_e2e_case_in(monitors-${place} picker.two-monitors.${place} two-monitors
    $<TARGET_FILE:pelvrin> -- ${place})
endforeach()
