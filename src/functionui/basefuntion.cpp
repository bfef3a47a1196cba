#include "basefuntion.h"

#include "singleapplication.h"

void InitMainUI(const SingleApplication& app)
{
    Q_UNUSED(app);
}
