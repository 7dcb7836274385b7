#include "core/entity_store.h"

#include <gtest/gtest.h>
TEST(Dummy, Builds) {}
