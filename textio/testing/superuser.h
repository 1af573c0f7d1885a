// Tests whose set-up only one kind of user can make: the suite's tests run
// as root in CI, as the developer's own account elsewhere, and the tests
// labelled `users` a second time as `nobody` (scripts/test-as-nobody.sh).
// A test that cannot run as the user at hand skips and says why.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

// Skips the test unless the superuser runs it: `what` names the step only
// the superuser may take ("handing a link to another user"), and the skip
// says that it needs the superuser.
#define TERVANE_SKIP_UNLESS_SUPERUSER(what) \
  if (::geteuid() != 0) GTEST_SKIP() << what << " needs the superuser"

// Skips the test when the superuser runs it: `why` says what the superuser
// may do that the test expects refused ("the superuser may write anywhere").
#define TERVANE_SKIP_FOR_SUPERUSER(why) \
  if (::geteuid() == 0) GTEST_SKIP() << why
