' Counts the numbers up to ten million that three or five divides.
Private Sub Form_Load()
    Dim i As Long, count As Long
    For i = 1 To 10000000
        If i Mod 3 = 0 Or i Mod 5 = 0 Then count = count + 1
    Next i
    Debug.Print count
End Sub
