#pragma once

class SingleApplication;

// Placeholder: the shared functions are built out in their own change.
void InitMainUI(const SingleApplication& app);
