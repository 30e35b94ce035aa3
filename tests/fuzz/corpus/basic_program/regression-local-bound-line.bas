' Runs to "Line 0: Type mismatch (error 13)": an error in a local Dim's bounds, worked out as the procedure starts, has no line (should be line 3).
Sub Form_Load()
    Dim a("x")
End Sub
