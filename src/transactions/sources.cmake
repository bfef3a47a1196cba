# Paths are relative to src/.
list(APPEND KORVANE_SOURCES
    transactions/transactionrules.cpp transactions/transactionrules.h
    transactions/transactionslistmodel.cpp transactions/transactionslistmodel.h
    transactions/transactionfilterproxy.cpp transactions/transactionfilterproxy.h
    transactions/transactionsthread.cpp transactions/transactionsthread.h
    transactions/transactiondescdialog.cpp transactions/transactiondescdialog.h
    transactions/transactionslistui.cpp transactions/transactionslistui.h
    transactions/txviewitemdelegate.cpp transactions/txviewitemdelegate.h
    transactions/csvmodelwriter.cpp transactions/csvmodelwriter.h
)
