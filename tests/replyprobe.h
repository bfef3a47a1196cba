#pragma once

// The wallet's requests on their way, so that a test waits until their replies have been handled
// instead of waiting a while. A reply counts as handled once it has finished: the window's
// handler runs inside finished(), but for bodies large enough to be parsed aside.

#include "functionui/basefuntion.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <utility>

using ReplyList = QList<QPointer<QNetworkReply>>;

// The wallet's requests on their way now.
inline ReplyList RepliesUnderway()
{
    ReplyList underway;
    for (QNetworkReply* reply : g_lpaccessManager->findChildren<QNetworkReply*>(QString(), Qt::FindDirectChildrenOnly))
        if (!reply->isFinished())
            underway << reply;
    return underway;
}

// The requests post() makes, run now.
template <typename Post> ReplyList RepliesOf(Post&& post)
{
    const QList<QNetworkReply*> before =
        g_lpaccessManager->findChildren<QNetworkReply*>(QString(), Qt::FindDirectChildrenOnly);
    std::forward<Post>(post)();
    ReplyList made;
    for (QNetworkReply* reply : g_lpaccessManager->findChildren<QNetworkReply*>(QString(), Qt::FindDirectChildrenOnly))
        if (!before.contains(reply))
            made << reply;
    return made;
}

inline bool AllHandled(const ReplyList& replies)
{
    for (const QPointer<QNetworkReply>& reply : replies)
        if (reply && !reply->isFinished())
            return false;
    return true;
}
