#pragma once

#include <stdexcept>

// A division by zero, an overflow or an invalid operation in a computation.
// Underflow and inexact results are not faults.
class EArithmeticError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Forget the faults raised so far.
void ClearArithmeticFaults();

// Throws EArithmeticError when a fault was raised since the last clearing.
void CheckArithmeticFaults();
