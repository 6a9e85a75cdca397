# The PDF device against the painter's page model: every word read back from the PDF.
kolta_add_test(tst_pdfdevice
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/page/tst_pdfdevice.cpp
  LIBS platform_report platform_cellprint)
