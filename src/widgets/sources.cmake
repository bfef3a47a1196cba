# Paths are relative to src/.
list(APPEND KORVANE_SOURCES
    widgets/coinunits.cpp widgets/coinunits.h
    widgets/qvalidatedlineedit.cpp widgets/qvalidatedlineedit.h
    widgets/coinaddressvalidator.cpp widgets/coinaddressvalidator.h
    widgets/notificator.cpp widgets/notificator.h
    widgets/guiutil.cpp widgets/guiutil.h
    widgets/coinamountfield.cpp widgets/coinamountfield.h
    widgets/elidedlabel.cpp widgets/elidedlabel.h
    widgets/platformstyle.cpp widgets/platformstyle.h
    functionui/base58.h
)
