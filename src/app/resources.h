#pragma once

// Registers the resources compiled into the static wallet library. Programs and tests that
// link the library call it once, before anything reads ":/...".
void InitWalletResources();
