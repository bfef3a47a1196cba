// Test-only: switches a friends' book between four known states for ever, through the same calls
// the friends' list makes when the user adds, edits and deletes a friend. Killed at random
// moments by tst_friendsbookkill, which then checks the file.
//
//   friendsbookwriter PATH
//
// The book holds many friends and a friend kIdleAddr labelled kLabelA or kLabelB; the cycle is
//   add kMovingAddr -> relabel kIdleAddr to B -> delete kMovingAddr -> relabel kIdleAddr to A.
// Prints "ready" once the book is read, then one line per finished change.
#include "friendsbookstates.h"

#include "addressbook/friendsaddrlistxml.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: friendsbookwriter PATH\n");
        return 2;
    }
    FriendsAddrListXml book(QString::fromLocal8Bit(argv[1]));
    QList<FriendsAddrData> list;
    book.ReadXml(list);
    int state = FriendsBookState(list);
    if (state < 0) {
        std::fprintf(stderr, "friendsbookwriter: the book is in no known state\n");
        return 1;
    }
    std::printf("ready %d\n", state);
    std::fflush(stdout);
    for (;;) {
        bool ok = false;
        switch (state) {
        case 0:
            ok = book.AddNewData(kMovingLabel, kMovingAddr);
            break;
        case 1:
            ok = book.UpDataXml(kLabelA, kIdleAddr, kLabelB, kIdleAddr);
            break;
        case 2:
            ok = book.RemoveData(kMovingLabel, kMovingAddr);
            break;
        default:
            ok = book.UpDataXml(kLabelB, kIdleAddr, kLabelA, kIdleAddr);
            break;
        }
        if (!ok) {
            std::fprintf(stderr, "friendsbookwriter: %s\n", qPrintable(book.lastError()));
            return 1;
        }
        state = (state + 1) % 4;
        std::printf("wrote %d\n", state);
        std::fflush(stdout);
    }
}
