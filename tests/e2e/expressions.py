# SPDX-License-Identifier: MIT
"""An evaluator of question texts of its own, to check the program's answers against."""

import re
from fractions import Fraction


def evaluate(text):
    """The value of a question text, read with brackets first and × ÷ before + -."""
    tokens = re.findall(r"\d+|[-+＋－×÷()]", text)
    if "".join(tokens) != text:
        raise ValueError(f"unexpected characters in {text!r}")
    pos = 0

    def peek():
        return tokens[pos] if pos < len(tokens) else None

    def take():
        nonlocal pos
        pos += 1
        return tokens[pos - 1]

    def atom():
        t = take()
        if t == "(":
            v = expression()
            if take() != ")":
                raise ValueError("unclosed bracket")
            return v
        if t in ("-", "+"):
            v = atom()
            return -v if t == "-" else v
        return Fraction(int(t))

    def term():
        v = atom()
        while peek() in ("×", "÷"):
            op, w = take(), atom()
            if op == "÷":
                if w == 0 or (v / w).denominator != 1:
                    raise ValueError(f"inexact division in {text!r}")
                v = v / w
            else:
                v = v * w
        return v

    def expression():
        v = term()
        while peek() in ("+", "-", "＋", "－"):
            op, w = take(), term()
            v = v + w if op in ("+", "＋") else v - w
        return v

    value = expression()
    if pos != len(tokens):
        raise ValueError(f"trailing text in {text!r}")
    return int(value)
