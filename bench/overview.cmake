# The class overview: 40 learners with 100 records each, read and tabled, and
# the PDF report drawn (bench/overview_report.cpp).
add_executable(m6bench_overview ${CMAKE_CURRENT_LIST_DIR}/overview_report.cpp)
target_link_libraries(m6bench_overview PRIVATE m6overviewcore)
