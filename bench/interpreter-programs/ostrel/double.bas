' Sums a table of quotients of decimals, row by row.
Private Sub Form_Load()
    Dim i As Long, j As Long, x As Double
    For i = 1 To 2000
        For j = 1 To 2000
            x = x + i * 0.5 / (j + 0.25)
        Next j
    Next i
    Debug.Print Int(x * 100)
End Sub
