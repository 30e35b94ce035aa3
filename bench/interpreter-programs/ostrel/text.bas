' Builds a text of 100,000 digits, one at a time.
Private Sub Form_Load()
    Dim s As String, i As Long
    For i = 1 To 100000
        s = s & Chr(48 + i Mod 10)
    Next i
    Debug.Print Len(s) & " " & Right(s, 5)
End Sub
