# Page flow of the banded engine: jobs per section, growing frames, kept lists, totals
# after the last row.
kolta_add_test(tst_BandedReportFlow SOURCES ${CMAKE_CURRENT_LIST_DIR}/report/tst_BandedReportFlow.cpp
               LIBS platform_report)
