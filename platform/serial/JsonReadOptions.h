// Stricter reading, asked for by providing the option to a read's context
// (`context.Provide(option)`): saved records keep what a later release may have added, texts
// written by hand reject it as a mistake.
#pragma once

namespace zorrel::serial {

// An enumeration number that names no declared member fails the read.
struct RejectUnknownEnumNumbers {};

}  // namespace zorrel::serial
