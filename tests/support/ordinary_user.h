// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

// The first line of a test of permissions, which mean nothing to the superuser. Such a test's
// name ends in "AsOrdinaryUser"; CTest runs those through tests/support/as_ordinary_user, which
// drops to an ordinary user when run as root, so they never skip.
#define ASSERT_ORDINARY_USER()                                                   \
  ASSERT_NE(geteuid(), 0u) << "permissions do not stop the superuser: run this " \
                              "test through tests/support/as_ordinary_user"
