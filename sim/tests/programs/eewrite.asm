; Data EEPROM: the unlock sequence writes three bytes, EEIF and WR are polled after the first two, bytes are read
; back; SLEEP waits for the third, woken by its EEIF (EEIE set, GIE clear: no vector).
        list    p=16f84
        #include <p16f84.inc>
        __config _WDT_OFF & _XT_OSC & _PWRTE_OFF & _CP_OFF
        cblock  0x0C
        got1, got2, flags1, flags2, slept
        endc
        org     0
        #include "preamble.inc"
        movlw   0x05
        movwf   EEADR
        movlw   0xC3
        movwf   EEDATA
        bsf     STATUS,RP0
        bsf     EECON1,WREN
        movlw   0x55
        movwf   EECON2
        movlw   0xAA
        movwf   EECON2
        bsf     EECON1,WR
wait    btfss   EECON1,EEIF
        goto    wait
        bcf     EECON1,EEIF
        movf    EECON1,w
        bcf     STATUS,RP0
        movwf   flags1
        movlw   0x05
        movwf   EEADR
        bsf     STATUS,RP0
        bsf     EECON1,RD
        bcf     STATUS,RP0
        movf    EEDATA,w
        movwf   got1
        movlw   0x3E
        movwf   EEADR
        bsf     STATUS,RP0
        bsf     EECON1,RD
        bcf     STATUS,RP0
        movf    EEDATA,w
        movwf   got2
        movlw   0x20
        movwf   EEADR
        movlw   0x7E
        movwf   EEDATA
        bsf     STATUS,RP0
        bsf     EECON1,WREN
        movlw   0x55
        movwf   EECON2
        movlw   0xAA
        movwf   EECON2
        bsf     EECON1,WR
again   btfsc   EECON1,WR
        goto    again
        bcf     EECON1,WREN
        movf    EECON1,w
        bcf     STATUS,RP0
        movwf   flags2
        movlw   0x21
        movwf   EEADR
        movlw   0x5A
        movwf   EEDATA
        bsf     STATUS,RP0
        bcf     EECON1,EEIF
        bsf     EECON1,WREN
        bsf     INTCON,EEIE
        movlw   0x55
        movwf   EECON2
        movlw   0xAA
        movwf   EECON2
        bsf     EECON1,WR
        sleep
        bcf     INTCON,EEIE
        bcf     EECON1,EEIF
        bcf     EECON1,WREN
        bcf     STATUS,RP0
        movf    STATUS,w
        andlw   0x18            ; TO = 1, PD = 0 after the wake-up
        movwf   slept
finish  goto    finish
        #include "eeprom64.inc"
        end
