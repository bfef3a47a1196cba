# Paths are relative to src/.
list(APPEND KORVANE_SOURCES
    functionui/basefuntion.cpp functionui/basefuntion.h
    functionui/chaindefaults.h
    functionui/styleconfig.cpp functionui/styleconfig.h
    functionui/messagebox.cpp functionui/messagebox.h
    functionui/language.cpp functionui/language.h
    functionui/walletstate.cpp functionui/walletstate.h
)
