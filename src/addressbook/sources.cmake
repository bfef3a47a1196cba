# Paths are relative to src/.
list(APPEND KORVANE_SOURCES
    addressbook/friendsaddrlistxml.cpp addressbook/friendsaddrlistxml.h
    addressbook/addresstablemodel.cpp addressbook/addresstablemodel.h
    addressbook/addresslistthread.cpp addressbook/addresslistthread.h
    addressbook/addresslistui.cpp addressbook/addresslistui.h
    addressbook/editaddressdialog.cpp addressbook/editaddressdialog.h
)
