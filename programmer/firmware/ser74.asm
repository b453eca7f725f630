; KivoBurner's stand-in for the board's system firmware: a PIC16C74 image that the System page sends to the
; loader at 1200 baud. It sets up the serial port and echoes what it receives; the firmware a real board needs is
; its maker's.
        list p=16c74
        org 0
        bsf 3, 5            ; bank 1
        movlw 0x19          ; 9600 baud at 4 MHz, high speed
        movwf 0x99          ; SPBRG
        movlw 0x24          ; TXEN, BRGH
        movwf 0x98          ; TXSTA
        bcf 3, 5
        movlw 0x90          ; SPEN, CREN
        movwf 0x18          ; RCSTA
echo    btfss 0x0C, 5       ; RCIF
        goto echo
        movf 0x1A, W        ; RCREG
        movwf 0x19          ; TXREG
        goto echo
        end
