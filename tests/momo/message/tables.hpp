#pragma once

// The checks the reader's tests run over a table of messages: each text read alone against the
// kind, payee and reference it states.

#include <gtest/gtest.h>

#include <span>
#include <tuple>

#include "momo/import_kind.hpp"
#include "momo/message/read_message.hpp"
#include "momo/paste_day.hpp"

namespace tindo::message_tables {

using KindAndPayee = std::tuple<const char*, const char*, const char*>;

// Each text reads as a movement of its kind with its payee.
inline void expect_kinds_and_payees(std::span<const KindAndPayee> cases) {
  for (const auto& [text, kind, payee] : cases) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, read_import_kind(kind));
    EXPECT_EQ(got->payee, payee);
  }
}

// A message's kind, payee and reference ("" for none).
struct Reading {
  const char* text;
  const char* kind;
  const char* payee;
  const char* reference;
};

// Each text reads as one movement with its reading; `also` checks more of what it gave.
template <typename Also>
void expect_readings(std::span<const Reading> cases, Also also) {
  for (const Reading& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parse_momo_sms(kToday, c.text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->kind, read_import_kind(c.kind));
    EXPECT_EQ(got->payee, c.payee);
    EXPECT_EQ(got->reference.value_or(""), c.reference);
    also(c, *got);
  }
}

}  // namespace tindo::message_tables
