int benchStatusBarStall(int)
{
    return 0;
}
