# Paths are relative to src/.
list(APPEND KORVANE_SOURCES
    seed/askpassphrasedialog.cpp seed/askpassphrasedialog.h
    seed/createseedui.cpp seed/createseedui.h
    seed/inputseedui.cpp seed/inputseedui.h
    seed/seedrules.cpp seed/seedrules.h
    seed/seedui.cpp seed/seedui.h
    seed/veifyseeddialog.cpp seed/veifyseeddialog.h
)
