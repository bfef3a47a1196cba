# Paths are relative to src/.
list(APPEND KORVANE_SOURCES
    mainwindow/mainui.cpp mainwindow/mainui.h
    mainwindow/statusbarui.cpp mainwindow/statusbarui.h
    mainwindow/statusbarthread.cpp mainwindow/statusbarthread.h
    mainwindow/statusbarrules.cpp mainwindow/statusbarrules.h
    mainwindow/homepageui.cpp mainwindow/homepageui.h
    mainwindow/addressui.cpp mainwindow/addressui.h
    mainwindow/walletsendui.cpp mainwindow/walletsendui.h
    mainwindow/getticketbalancethread.cpp mainwindow/getticketbalancethread.h
    mainwindow/walletsendrules.cpp mainwindow/walletsendrules.h
    mainwindow/cliconsole.cpp mainwindow/cliconsole.h
    mainwindow/cliconsolerules.h
    mainwindow/cliconsoleline.cpp mainwindow/cliconsoleline.h
    mainwindow/cliconsolegrammar.cpp mainwindow/cliconsolegrammar.h
    mainwindow/cliconsoleecho.cpp mainwindow/cliconsoleecho.h
    mainwindow/cliconsoleoutput.cpp mainwindow/cliconsoleoutput.h
    mainwindow/cliconsolestyle.cpp mainwindow/cliconsolestyle.h
    mainwindow/aboutdialog.cpp mainwindow/aboutdialog.h
    mainwindow/offlineminingdialog.cpp mainwindow/offlineminingdialog.h
    mainwindow/offlineminingrules.cpp mainwindow/offlineminingrules.h
    mainwindow/receiverequestdialog.cpp mainwindow/receiverequestdialog.h
)
