# The class overview: a class of 40 learners with 100 records each and a
# school of 1,000 learners, read and tabled, and the reports drawn
# (bench/overview_report.cpp).
add_executable(m6bench_overview ${CMAKE_CURRENT_LIST_DIR}/overview_report.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/classfolder.h)
target_include_directories(m6bench_overview PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(m6bench_overview PRIVATE m6overviewcore m6areascore)
