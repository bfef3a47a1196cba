#pragma once

// The friends' book states shared by friendsbookwriter and tst_friendsbookkill.
#include "addressbook/friendsaddrlistxml.h"

#include <QList>
#include <QString>

// Friends that never change; enough of them that each write takes a moment.
const int kSteadyFriends = 400;
const QString kIdleAddr = QStringLiteral("1KSBd17H7ZK8iT37aJztFB22XGwsPTdwE4");
const QString kMovingAddr = QStringLiteral("1Me7fp6AR6xCpzm2CdphAZfHrQaUtgmfoU");
const QString kMovingLabel = QStringLiteral("coming and going");
const QString kLabelA = QStringLiteral("relabelled A 甲");
const QString kLabelB = QStringLiteral("relabelled B 乙");

inline QString SteadyAddr(int i)
{
    return QStringLiteral("1Steady%1FriendAddrXXXXXXXXXXXXX").arg(i, 4, 10, QLatin1Char('0'));
}

inline QString SteadyLabel(int i)
{
    return QStringLiteral("friend %1 <&> \"quoted\"").arg(i);
}

// The friends of state 0..3, in file order: the edit moves the edited friend to the end.
inline QList<FriendsAddrData> FriendsOfState(int state)
{
    QList<FriendsAddrData> list;
    for (int i = 0; i < kSteadyFriends; ++i)
        list.append({SteadyAddr(i), SteadyLabel(i)});
    const FriendsAddrData idleA{kIdleAddr, kLabelA};
    const FriendsAddrData idleB{kIdleAddr, kLabelB};
    const FriendsAddrData moving{kMovingAddr, kMovingLabel};
    switch (state) {
    case 0:
        list << idleA;
        break;
    case 1:
        list << idleA << moving;
        break;
    case 2:
        list << moving << idleB;
        break;
    default:
        list << idleB;
        break;
    }
    return list;
}

inline bool SameFriends(const QList<FriendsAddrData>& a, const QList<FriendsAddrData>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].strAddr != b[i].strAddr || a[i].strLabel != b[i].strLabel)
            return false;
    }
    return true;
}

// Which state list is in; -1 for none.
inline int FriendsBookState(const QList<FriendsAddrData>& list)
{
    for (int state = 0; state < 4; ++state) {
        if (SameFriends(list, FriendsOfState(state)))
            return state;
    }
    return -1;
}
