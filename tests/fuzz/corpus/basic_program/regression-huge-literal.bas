' Compiling a number past the range of a 64-bit whole number is undefined behaviour (UBSan: Literal::Literal in basic/Nodes.cpp casts 1E+30 to std::int64_t).
Sub Form_Load()
    Debug.Print 1E+30
End Sub
