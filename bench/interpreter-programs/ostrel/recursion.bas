' The 27th Fibonacci number, by the recursive definition.
Function Fib(ByVal n As Long) As Long
    If n < 2 Then
        Fib = n
    Else
        Fib = Fib(n - 1) + Fib(n - 2)
    End If
End Function

Private Sub Form_Load()
    Debug.Print Fib(27)
End Sub
