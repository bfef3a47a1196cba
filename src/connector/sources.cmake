# Paths are relative to src/.
list(APPEND KORVANE_SOURCES
    connector/jsonconnector.cpp connector/jsonconnector.h
    connector/jsonrpc.cpp connector/jsonrpc.h
    connector/methodmap.cpp connector/methodmap.h
    connector/pendingrequest.cpp connector/pendingrequest.h
)
